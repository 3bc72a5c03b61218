#include "input/HeroActions.h"

namespace game {

HeroActions::HeroActions(engine::input::InputActionAsset& asset)
    : _map(asset.findMap("Hero", true)),
      _touchPosition(_map->findAction("TouchPosition", true)),
      _touchButton(_map->findAction("TouchButton", true)),
      _space(_map->findAction("Space", true)) {}

}  // namespace game
