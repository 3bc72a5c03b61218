#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

#include <string_view>

namespace game {

// One named map of the game's action set, switched on and off as a whole; the maps of the set derive
// from it and name their actions.
class ActionMapView {
public:
    engine::input::InputActionMap& Get() const { return *_map; }
    void Enable() { _map->enable(); }
    void Disable() { _map->disable(); }
    bool enabled() const { return _map->enabled(); }

protected:
    // Throws std::invalid_argument when the set lacks the map.
    ActionMapView(engine::input::InputActionAsset& asset, std::string_view map) : _map(asset.findMap(map, true)) {}
    // Throws std::invalid_argument when the map lacks the action.
    engine::input::InputAction* Action(std::string_view name) const { return _map->findAction(name, true); }

private:
    engine::input::InputActionMap* _map;
};

}  // namespace game
