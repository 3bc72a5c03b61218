#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UiScreenRect.h"

#include <cmath>

namespace engine {

// Where one element of the interface lies after layout: `origin` is the screen pixel of its pivot,
// `scale` the screen pixels per layout unit along x and y (canvas scaler times every local scale
// above and on it), and the rectangle in layout units relative to the pivot.
struct UiFrame {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Vec2 rectMin{0, 0};
    Vec2 size{0, 0};

    // A point in this element's layout units, relative to its pivot, in screen pixels.
    Vec2 toScreen(Vec2 local) const { return origin + scale * local; }
    Vec2 fromScreen(Vec2 pixels) const {
        return {scale.x != 0 ? (pixels.x - origin.x) / scale.x : 0, scale.y != 0 ? (pixels.y - origin.y) / scale.y : 0};
    }
    // Mirrored scales swap the corners; the screen rectangle is always the normalised one.
    UiScreenRect screenRect() const {
        const Vec2 a = toScreen(rectMin);
        const Vec2 b = toScreen(rectMin + size);
        return {glm::min(a, b), glm::abs(b - a)};
    }
};

}  // namespace engine
