#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UiScreenRect.h"
#include "engine/ui/UiSpriteNames.h"

#include <string>

namespace engine {

enum class UiDrawKind { Quad, Text };

// One entry of the draw list, in screen pixels from the bottom-left corner. Colours already carry
// the alpha of the groups above the element.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Quad;
    // Quad: where it is drawn. Text: the label's rectangle.
    UiScreenRect rect;
    Color color;
    // Quad: the sprite (an id of the UiSystem's sprite names; kNoSprite for a solid colour); the part
    // of the sprite to show, in fractions from its bottom-left corner (a fill crops it); whether it
    // is drawn sliced.
    UiSpriteId sprite = kNoSprite;
    Vec2 cropMin{0, 0};
    Vec2 cropMax{1, 1};
    bool sliced = false;
    // Text: one line of UTF-8, the start of its baseline and its pixel height.
    std::string text;
    Vec2 baseline{0, 0};
    float textSize = 0;
};

}  // namespace engine
