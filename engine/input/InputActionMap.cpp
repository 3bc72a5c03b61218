/*
 * Looks up actions by name and switches them as a group, in the order they were given. The map has
 * no enabled flag of its own: its state is derived from its actions, so enabling one of them
 * directly also makes the map count as enabled.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputActionAsset.h"

#include <algorithm>
#include <stdexcept>

namespace engine::input {

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name,
                               std::vector<std::unique_ptr<InputAction>> actions)
    : asset_(asset), name_(std::move(name)), actions_(std::move(actions)) {}

InputAction* InputActionMap::findAction(std::string_view name, bool throwIfNotFound) const {
    for (const auto& action : actions_) {
        if (action->name() == name) return action.get();
    }
    if (!throwIfNotFound) return nullptr;
    // The list of names is built only on the way to the exception.
    std::string known;
    for (const auto& action : actions_) known += (known.empty() ? "" : ", ") + action->name();
    throw std::invalid_argument("input action map \"" + name_ + "\" has no action \"" + std::string(name) +
                                "\" (it has: " + known + ")");
}

// Enabling and disabling can fire callbacks, and a callback may destroy the whole set.
void InputActionMap::enable() {
    // Taken before the loop, since asset_, actions_ and this map are all gone if a callback
    // destroys the set.
    const std::shared_ptr<const bool> alive = asset_.aliveToken();
    for (const auto& action : actions_) {
        action->enable();
        if (!*alive) return;
    }
}

void InputActionMap::disable() {
    const std::shared_ptr<const bool> alive = asset_.aliveToken();
    for (const auto& action : actions_) {
        action->disable();
        if (!*alive) return;
    }
}

bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& action) { return action->enabled(); });
}

}  // namespace engine::input
