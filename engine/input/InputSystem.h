#pragma once

#include "engine/input/Control.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace engine {
class World;
}

namespace engine::input {

class InputActionAsset;

// The device layer. A backend or a script pushes raw events into a queue; the frame loop calls
// processEvents() once at the very start of each frame, which applies the queued events in order to
// the pointer and the keyboard and tells every attached action set which control changed, so action
// callbacks run synchronously inside processEvents(). A press also moves the pointer to its position;
// a release and key events leave it where it is. Events pushed while processEvents() runs (from a
// callback) wait for the next frame. Also holds the screen size, 540x960 until set.
class InputSystem {
public:
    InputSystem() = default;
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void push(const InputEvent& event);
    // Called with every event just before it is applied (the interface hit-tests presses here, so
    // it knows what lies under a touch before the game's actions hear of it).
    void setEventListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }
    void processEvents();
    std::size_t queuedEventCount() const { return queue_.size(); }

    const Pointer& pointer() const { return pointer_; }
    const Keyboard& keyboard() const { return keyboard_; }
    Vec2 readVec2(const Control& control) const;
    bool isPressed(const Control& control) const;

    // Both sides must be positive; anything else is logged and ignored.
    void setScreenSize(int width, int height);
    Vec2 screenSize() const { return screenSize_; }

    // Action sets attach themselves when built and detach when destroyed.
    void attach(InputActionAsset& asset);
    void detach(InputActionAsset& asset);

    // The system `world` was provided with (World::provide), or, without one, a system of the
    // world's own that nothing feeds (tests and tools that need no devices).
    static InputSystem& of(World& world);

private:
    void apply(const InputEvent& event);
    void setPosition(Vec2 position);
    void setPressed(bool pressed);
    void setKey(Key key, bool down);
    void notify(const Control& control);
    bool isAttached(const InputActionAsset* asset) const;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> processing_;
    std::function<void(const InputEvent&)> listener_;
    Pointer pointer_;
    Keyboard keyboard_;
    Vec2 screenSize_{540, 960};
    std::vector<InputActionAsset*> assets_;
    std::vector<InputActionAsset*> notifyBuffer_;
};

}  // namespace engine::input
