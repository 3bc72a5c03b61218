#pragma once

#include "engine/input/Control.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::input {

class InputActionAsset;

enum class InputActionType { PassThrough, Button };
enum class InputActionPhase { Started, Performed, Cancelled };

// One named action of a map: its kind, the controls it is bound to, an enabled flag and callbacks per
// phase. A button starts when a bound control goes down while it waits (started, then performed) and
// is cancelled when no bound control is held any more. A pass-through action fires performed on every
// change of a bound control. Values are read from the device state at the moment of the call.
// A disabled action fires nothing and reads (0, 0) and false; actions start disabled. Disabling a
// started button cancels it first, so every started is followed by one cancelled. Enabling does not
// start a button that is already held (its release is then ignored) unless the action asks for an
// initial state check: then a held button starts and a pass-through action reports at once.
class InputAction {
public:
    using Callback = std::function<void(InputAction&)>;
    using CallbackId = std::uint64_t;  // never 0

    InputAction(InputActionAsset& asset, std::string mapName, std::string name, InputActionType type,
                std::vector<Control> bindings, bool initialStateCheck);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    // "Map/Action", as messages and findAction() write it.
    std::string path() const { return mapName_ + "/" + name_; }
    InputActionType type() const { return type_; }
    const std::vector<Control>& bindings() const { return bindings_; }
    // True when the bound controls are buttons, false when they are 2D positions.
    bool isButtonValued() const;

    void enable();
    void disable();
    bool enabled() const { return enabled_; }
    // A button between its started and its cancelled.
    bool inProgress() const { return inProgress_; }

    // Reading the wrong kind of value is logged and reads zero.
    Vec2 readVec2() const;
    bool isPressed() const;

    CallbackId subscribe(InputActionPhase phase, Callback callback);
    // False when the id is not registered here (already removed, or another action's).
    bool unsubscribe(CallbackId id);

private:
    friend class InputActionAsset;

    struct Subscription {
        CallbackId id;
        InputActionPhase phase;
        Callback callback;
    };

    bool isBoundTo(const Control& control) const;
    bool anyBoundControlPressed() const;
    void controlChanged(const Control& control);
    void start();
    void cancel();
    void fire(InputActionPhase phase);

    InputActionAsset& asset_;
    std::string mapName_;
    std::string name_;
    InputActionType type_;
    std::vector<Control> bindings_;
    bool initialStateCheck_;
    bool enabled_ = false;
    bool inProgress_ = false;
    std::vector<Subscription> subscriptions_;
    CallbackId nextId_ = 1;
};

}  // namespace engine::input
