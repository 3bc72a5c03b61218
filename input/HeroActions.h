#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

namespace game {

// The "Hero" map of the game's action set: the pointer's position, its press and the space bar.
class HeroActions {
public:
    // Throws std::invalid_argument when the set lacks the map or one of its actions.
    explicit HeroActions(engine::input::InputActionAsset& asset);

    engine::input::InputAction& TouchPosition() const { return *_touchPosition; }
    engine::input::InputAction& TouchButton() const { return *_touchButton; }
    engine::input::InputAction& Space() const { return *_space; }

    engine::input::InputActionMap& Get() const { return *_map; }
    void Enable() { _map->enable(); }
    void Disable() { _map->disable(); }
    bool enabled() const { return _map->enabled(); }

private:
    engine::input::InputActionMap* _map;
    engine::input::InputAction* _touchPosition;
    engine::input::InputAction* _touchButton;
    engine::input::InputAction* _space;
};

}  // namespace game
