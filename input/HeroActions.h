#pragma once

#include "input/ActionMapView.h"

namespace game {

// The "Hero" map of the game's action set: the pointer's position, its press and the space bar.
class HeroActions : public ActionMapView {
public:
    // Throws std::invalid_argument when the set lacks the map or one of its actions.
    explicit HeroActions(engine::input::InputActionAsset& asset);

    engine::input::InputAction& TouchPosition() const { return *_touchPosition; }
    engine::input::InputAction& TouchButton() const { return *_touchButton; }
    engine::input::InputAction& Space() const { return *_space; }

private:
    engine::input::InputAction* _touchPosition;
    engine::input::InputAction* _touchButton;
    engine::input::InputAction* _space;
};

}  // namespace game
