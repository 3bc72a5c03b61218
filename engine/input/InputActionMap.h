#pragma once

#include "engine/input/InputAction.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

// A named group of actions ("Hero", "UI") that is enabled and disabled as one.
class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::vector<std::unique_ptr<InputAction>> actions);

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    // nullptr when missing, or std::invalid_argument naming the map and the action if asked to throw.
    InputAction* findAction(std::string_view name, bool throwIfNotFound = false) const;

    void enable();
    void disable();
    // True when any of its actions is enabled.
    bool enabled() const;

private:
    InputActionAsset& asset_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine::input
