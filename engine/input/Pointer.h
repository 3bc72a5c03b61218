#pragma once

#include "engine/math/Math.h"

namespace engine::input {

// The one pointer: the mouse, or the first finger of a touch screen. Position in pixels from the
// bottom-left corner; it stays where the last press or move left it.
struct Pointer {
    Vec2 position{0, 0};
    bool pressed = false;
};

}  // namespace engine::input
