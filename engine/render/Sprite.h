#pragma once

#include "engine/math/Math.h"
#include "engine/render/ScreenRect.h"

namespace engine {

// A picture in one of the renderer's textures. Texture 0 is the built-in sprite atlas; the renderer
// hands out other ids for images the game loads.
struct Sprite {
    int texture = 0;
    UvRect uv;
    Vec2 size{0, 0};        // native size in pixels
    float sliceBorder = 0;  // pixels kept unscaled at each edge when drawn sliced; 0 stretches

    // The part between the fractions (0..1, measured from the sprite's bottom-left corner), for fills.
    Sprite cropped(float fromX, float fromY, float toX, float toY) const;
};

}  // namespace engine
