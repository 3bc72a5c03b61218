#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// A button that a player sees now: its object's name, its rectangle in screen pixels from the
// bottom-left corner (from the last layout) and whether a tap on it would click.
struct ShownButton {
    std::string name;
    engine::Vec2 min{0};
    engine::Vec2 size{0};
    bool interactable = false;
};

// Every button on an active object under an enabled canvas whose groups let it be seen, in scene
// order. Scripts and the autoplayer tap the rectangles the report lists.
std::vector<ShownButton> ShownButtons(engine::World& world);

}  // namespace game
