#pragma once

#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

// A named action set built from a JSON description and fed by an input system:
//
//   { "name": "InputControls", "maps": [ { "name": "Hero", "actions": [
//       { "name": "TouchButton", "type": "Button", "bindings": ["<Pointer>/press"] },
//       { "name": "Point", "type": "PassThrough", "bindings": ["<Pointer>/position"],
//         "initialStateCheck": true } ] } ] }
//
// "type" is "PassThrough" or "Button"; a button binds only buttons, and the bindings of one
// pass-through action are all positions or all buttons. Every action starts disabled.
class InputActionAsset {
public:
    // Throws std::invalid_argument naming the entry ("maps[0].actions[2].bindings[0]") and what is
    // wrong with it when the description is malformed.
    InputActionAsset(std::string_view description, InputSystem& system);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return maps_; }

    // nullptr when missing, or std::invalid_argument with the known names if asked to throw.
    InputActionMap* findMap(std::string_view name, bool throwIfNotFound = false) const;
    // "Map/Action", or a bare action name searched in every map in order.
    InputAction* findAction(std::string_view nameOrPath, bool throwIfNotFound = false) const;

    void enable();
    void disable();
    // True when any of its actions is enabled.
    bool enabled() const;

    // The system feeding this set; nullptr once that system is destroyed.
    const InputSystem* system() const { return system_; }
    // Reads false once the set is destroyed; lets a loop that runs callbacks stop in time.
    std::shared_ptr<const bool> aliveToken() const { return alive_; }

private:
    friend class InputSystem;

    void controlChanged(const Control& control);
    void systemDestroyed() { system_ = nullptr; }
    std::string mapNames() const;

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    InputSystem* system_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::input
