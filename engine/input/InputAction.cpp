/*
 * Turns control changes, enabling and disabling into callbacks. For a button, controlChanged()
 * compares the pressed state of the bindings with inProgress_ to choose between start() and
 * cancel(); a pass-through action goes straight to fire(). Control values are not stored here but
 * asked of the asset's input system at each read. Because a callback may destroy the action, the
 * firing code checks the asset's alive token before it touches members again.
 */
#include "engine/input/InputAction.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <memory>

namespace engine::input {

InputAction::InputAction(InputActionAsset& asset, std::string mapName, std::string name, InputActionType type,
                         std::vector<Control> bindings, bool initialStateCheck)
    : asset_(asset),
      mapName_(std::move(mapName)),
      name_(std::move(name)),
      type_(type),
      bindings_(std::move(bindings)),
      initialStateCheck_(initialStateCheck) {}

// The first binding can speak for all because the asset's parser refuses mixed kinds. Without
// bindings, a Button still counts as button-valued and a pass-through action does not.
bool InputAction::isButtonValued() const {
    return type_ == InputActionType::Button || (!bindings_.empty() && bindings_[0].isButton());
}

void InputAction::enable() {
    if (enabled_) return;
    // Set before firing, since fire() drops started and performed on a disabled action.
    enabled_ = true;
    if (!initialStateCheck_) return;
    if (type_ == InputActionType::PassThrough) {
        fire(InputActionPhase::Performed);
    } else if (anyBoundControlPressed()) {
        start();
    }
}

void InputAction::disable() {
    if (!enabled_) return;
    // Cleared before cancel(), so cancelled callbacks already see a disabled action; fire()
    // exempts that phase from its enabled check.
    enabled_ = false;
    if (inProgress_) cancel();
}

Vec2 InputAction::readVec2() const {
    if (isButtonValued()) {
        log::error("InputAction {}: readVec2() on an action bound to buttons; it reads (0, 0)", path());
        return {0, 0};
    }
    const InputSystem* system = asset_.system();
    if (!enabled_ || !system || bindings_.empty()) return {0, 0};
    return system->readVec2(bindings_[0]);
}

bool InputAction::isPressed() const {
    if (!isButtonValued()) {
        log::error("InputAction {}: isPressed() on an action bound to a 2D position; it reads false", path());
        return false;
    }
    return enabled_ && anyBoundControlPressed();
}

InputAction::CallbackId InputAction::subscribe(InputActionPhase phase, Callback callback) {
    if (!callback) {
        log::error("InputAction {}: an empty callback cannot be subscribed", path());
        return 0;
    }
    // Ids only grow and are not reused, so a stale id cannot match a later subscription; 0 stays
    // free to mean failure.
    const CallbackId id = nextId_++;
    subscriptions_.push_back({id, phase, std::move(callback)});
    return id;
}

bool InputAction::unsubscribe(CallbackId id) {
    return std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; }) > 0;
}

bool InputAction::isBoundTo(const Control& control) const {
    return std::find(bindings_.begin(), bindings_.end(), control) != bindings_.end();
}

bool InputAction::anyBoundControlPressed() const {
    const InputSystem* system = asset_.system();
    if (!system) return false;
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [system](const Control& control) { return system->isPressed(control); });
}

void InputAction::controlChanged(const Control& control) {
    if (!enabled_ || !isBoundTo(control)) return;
    if (type_ == InputActionType::PassThrough) {
        fire(InputActionPhase::Performed);
        return;
    }
    // Looks at every binding, not just the changed one: with two keys bound, releasing one while
    // the other is held leaves this true and nothing fires.
    const bool pressed = anyBoundControlPressed();
    if (pressed && !inProgress_) {
        start();
    } else if (!pressed && inProgress_) {
        cancel();
    }
}

void InputAction::start() {
    // Set before the callbacks run, so that a started callback calling disable() triggers the
    // matching cancel.
    inProgress_ = true;
    const std::shared_ptr<const bool> alive = asset_.aliveToken();
    fire(InputActionPhase::Started);
    // A started callback may have disabled the action or destroyed its set.
    if (*alive && inProgress_) fire(InputActionPhase::Performed);
}

void InputAction::cancel() {
    inProgress_ = false;
    fire(InputActionPhase::Cancelled);
}

void InputAction::fire(InputActionPhase phase) {
    // Ids are collected first, so a subscription added by a callback waits for the next firing.
    std::vector<CallbackId> ids;
    for (const Subscription& s : subscriptions_) {
        if (s.phase == phase) ids.push_back(s.id);
    }
    const std::shared_ptr<const bool> alive = asset_.aliveToken();
    for (CallbackId id : ids) {
        if (!*alive) return;
        // Callbacks may unsubscribe themselves or others, or disable the action: find each one afresh
        // and call a copy.
        if (phase != InputActionPhase::Cancelled && !enabled_) return;
        const auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                     [id](const Subscription& s) { return s.id == id; });
        if (it == subscriptions_.end()) continue;
        // The copy keeps the function alive if it unsubscribes itself or a new subscription
        // reallocates the vector.
        const Callback callback = it->callback;
        callback(*this);
    }
}

}  // namespace engine::input
