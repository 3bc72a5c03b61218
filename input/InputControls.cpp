/*
 * Builds the action set and answers membership by walking its maps and comparing addresses, so an
 * equally named action of another set does not count.
 */
#include "input/InputControls.h"

#include "engine/input/DefaultInputControls.h"

namespace game {

// The asset must be declared before the views, which look up their maps in it while being
// constructed.
InputControls::InputControls(engine::input::InputSystem& system)
    : _asset(std::make_unique<engine::input::InputActionAsset>(engine::input::kDefaultInputControls, system)),
      _hero(*_asset),
      _ui(*_asset) {}

bool InputControls::Contains(const engine::input::InputAction& action) const {
    for (const engine::input::InputAction* own : Actions()) {
        if (own == &action) return true;
    }
    return false;
}

std::vector<engine::input::InputAction*> InputControls::Actions() const {
    std::vector<engine::input::InputAction*> actions;
    for (const auto& map : _asset->maps()) {
        for (const auto& action : map->actions()) actions.push_back(action.get());
    }
    return actions;
}

}  // namespace game
