#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

namespace game {

// The "UI" map of the game's action set, for the interface toolkit; no game code reads it.
class UiActions {
public:
    // Throws std::invalid_argument when the set lacks the map or one of its actions.
    explicit UiActions(engine::input::InputActionAsset& asset);

    engine::input::InputAction& Point() const { return *_point; }
    engine::input::InputAction& Click() const { return *_click; }

    engine::input::InputActionMap& Get() const { return *_map; }
    void Enable() { _map->enable(); }
    void Disable() { _map->disable(); }
    bool enabled() const { return _map->enabled(); }

private:
    engine::input::InputActionMap* _map;
    engine::input::InputAction* _point;
    engine::input::InputAction* _click;
};

}  // namespace game
