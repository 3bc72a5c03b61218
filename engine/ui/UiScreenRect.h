#pragma once

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle in screen pixels from the bottom-left corner of the screen.
struct UiScreenRect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // The lower and left edges belong to the rectangle, the upper and right ones do not, so an empty
    // rectangle contains nothing and two touching rectangles never share a pixel.
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    friend bool operator==(const UiScreenRect&, const UiScreenRect&) = default;
};

}  // namespace engine
