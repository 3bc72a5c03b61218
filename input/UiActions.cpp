#include "input/UiActions.h"

namespace game {

UiActions::UiActions(engine::input::InputActionAsset& asset)
    : _map(asset.findMap("UI", true)),
      _point(_map->findAction("Point", true)),
      _click(_map->findAction("Click", true)) {}

}  // namespace game
