/*
 * Keeps the current pointer and keyboard state and reports changes in it to the attached action
 * sets. Events wait in a queue until processEvents() hands each one to the listener and then to
 * apply(), which splits it into changes of position, press or key. Each setter ignores a value
 * that is already current, otherwise stores it first and then calls notify(), so a callback reads
 * the new state. The action sets are held as plain pointers and are not owned here.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputActionAsset.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace engine::input {

// systemDestroyed() must not call detach(), because erasing from assets_ would invalidate this
// loop.
InputSystem::~InputSystem() {
    for (InputActionAsset* asset : assets_) asset->systemDestroyed();
}

void InputSystem::push(const InputEvent& event) { queue_.push_back(event); }

void InputSystem::processEvents() {
    // Two buffers swap roles, so a steady stream of events needs no allocation.
    processing_.clear();
    // The swap leaves queue_ empty, so an event pushed by a callback cannot disturb the loop
    // below. processEvents() must not be called from inside such a callback, as it would clear the
    // buffer being walked.
    processing_.swap(queue_);
    for (const InputEvent& event : processing_) {
        if (listener_) listener_(event);
        apply(event);
    }
}

Vec2 InputSystem::readVec2(const Control& control) const {
    return control.kind == Control::Kind::PointerPosition ? pointer_.position : Vec2{0, 0};
}

bool InputSystem::isPressed(const Control& control) const {
    switch (control.kind) {
        case Control::Kind::PointerPosition: return false;
        case Control::Kind::PointerPress: return pointer_.pressed;
        case Control::Kind::Key: return keyboard_.isDown(control.key);
    }
    return false;
}

void InputSystem::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::error("InputSystem: screen size {}x{} refused, both sides must be positive", width, height);
        return;
    }
    screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

void InputSystem::attach(InputActionAsset& asset) {
    // A second attach of the same set changes nothing, so no set hears of one change twice.
    if (!isAttached(&asset)) assets_.push_back(&asset);
}

void InputSystem::detach(InputActionAsset& asset) { std::erase(assets_, &asset); }

InputSystem& InputSystem::of(World& world) {
    InputSystem* provided = world.service<InputSystem>();
    return provided ? *provided : world.state<InputSystem>();
}

void InputSystem::apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::Press:
            // Position goes before press, so that a callback on the press already reads where it
            // happened.
            setPosition(event.position);
            setPressed(true);
            break;
        case InputEventType::Move: setPosition(event.position); break;
        case InputEventType::Release: setPressed(false); break;
        case InputEventType::KeyDown: setKey(event.key, true); break;
        case InputEventType::KeyUp: setKey(event.key, false); break;
    }
}

void InputSystem::setPosition(Vec2 position) {
    if (pointer_.position == position) return;
    pointer_.position = position;
    notify(Control::pointerPosition());
}

void InputSystem::setPressed(bool pressed) {
    if (pointer_.pressed == pressed) return;
    pointer_.pressed = pressed;
    notify(Control::pointerPress());
}

void InputSystem::setKey(Key key, bool down) {
    // A repeated key-down for a held key stops here and gives one notification, not several.
    if (keyboard_.isDown(key) == down) return;
    keyboard_.set(key, down);
    notify(Control::keyboard(key));
}

void InputSystem::notify(const Control& control) {
    // A callback may build or destroy action sets: walk a copy and skip the ones gone meanwhile.
    // The copy borrows a kept buffer (a nested call makes its own), so steady input needs no allocation.
    std::vector<InputActionAsset*> snapshot = std::move(notifyBuffer_);
    snapshot.assign(assets_.begin(), assets_.end());
    for (InputActionAsset* asset : snapshot) {
        // The pointer is only compared, not followed, until it is found in assets_, so a set
        // destroyed by an earlier callback is skipped. A set attached during the walk is not in
        // the snapshot and first hears of the next change.
        if (isAttached(asset)) asset->controlChanged(control);
    }
    notifyBuffer_ = std::move(snapshot);
}

bool InputSystem::isAttached(const InputActionAsset* asset) const {
    return std::find(assets_.begin(), assets_.end(), asset) != assets_.end();
}

}  // namespace engine::input
