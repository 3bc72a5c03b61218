/*
 * Resolves both actions at construction, so a missing one throws there.
 */
#include "input/UiActions.h"

namespace game {

UiActions::UiActions(engine::input::InputActionAsset& asset)
    : ActionMapView(asset, "UI"), _point(Action("Point")), _click(Action("Click")) {}

}  // namespace game
