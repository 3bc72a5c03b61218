#pragma once

#include "input/ActionMapView.h"

namespace game {

// The "UI" map of the game's action set, for the interface toolkit; no game code reads it.
class UiActions : public ActionMapView {
public:
    // Throws std::invalid_argument when the set lacks the map or one of its actions.
    explicit UiActions(engine::input::InputActionAsset& asset);

    engine::input::InputAction& Point() const { return *_point; }
    engine::input::InputAction& Click() const { return *_click; }

private:
    engine::input::InputAction* _point;
    engine::input::InputAction* _click;
};

}  // namespace game
