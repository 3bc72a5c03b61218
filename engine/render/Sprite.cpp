/*
 * Cuts a part out of a sprite by fractions, keeping its texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite Sprite::cropped(float fromX, float fromY, float toX, float toY) const {
    fromX = clamp01(fromX);
    fromY = clamp01(fromY);
    toX = clamp01(toX);
    toY = clamp01(toY);
    Sprite part = *this;
    const float width = uv.right - uv.left;
    const float height = uv.bottom - uv.top;
    // Image rows run downward but the fractions upward, so toY sets the top: 0 to 0.25 takes the
    // last quarter of rows.
    part.uv = {uv.left + width * fromX, uv.bottom - height * toY, uv.left + width * toX, uv.bottom - height * fromY};
    part.size = {size.x * (toX - fromX), size.y * (toY - fromY)};
    part.sliceBorder = 0;
    return part;
}

}  // namespace engine
