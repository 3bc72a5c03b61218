#pragma once

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "input/HeroActions.h"
#include "input/UiActions.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// The game's "InputControls" action set, built from the description the engine ships
// (kDefaultInputControls), with one view per map. Every action starts disabled.
class InputControls {
public:
    explicit InputControls(engine::input::InputSystem& system);

    engine::input::InputActionAsset& asset() const { return *_asset; }
    void Enable() { _asset->enable(); }
    void Disable() { _asset->disable(); }

    bool Contains(const engine::input::InputAction& action) const;
    // Every action of every map, in map order.
    std::vector<engine::input::InputAction*> Actions() const;
    // "Map/Action" or a bare action name; see InputActionAsset::findAction.
    engine::input::InputAction* FindAction(std::string_view actionNameOrPath, bool throwIfNotFound = false) const {
        return _asset->findAction(actionNameOrPath, throwIfNotFound);
    }

    HeroActions& Hero() { return _hero; }
    UiActions& UI() { return _ui; }

private:
    std::unique_ptr<engine::input::InputActionAsset> _asset;
    HeroActions _hero;
    UiActions _ui;
};

}  // namespace game
