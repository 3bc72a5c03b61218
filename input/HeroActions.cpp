/*
 * Looks up the three actions once, at construction, so the accessors only dereference stored
 * pointers.
 */
#include "input/HeroActions.h"

namespace game {

HeroActions::HeroActions(engine::input::InputActionAsset& asset)
    : ActionMapView(asset, "Hero"),
      _touchPosition(Action("TouchPosition")),
      _touchButton(Action("TouchButton")),
      _space(Action("Space")) {}

}  // namespace game
