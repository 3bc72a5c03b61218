#pragma once

#include "engine/math/Math.h"
#include "engine/ui/UiScreenRect.h"

#include <array>

namespace engine {

// Which part of an image shows at a fill amount below 1.
enum class UiFillMethod { None, HorizontalFromLeft, HorizontalFromRight, VerticalFromBottom, VerticalFromTop };
inline constexpr std::array<const char*, 5> kUiFillMethodNames{"None", "HorizontalFromLeft", "HorizontalFromRight",
                                                               "VerticalFromBottom", "VerticalFromTop"};

// The visible part of a filled image: its screen rectangle and the matching part of the sprite, in
// fractions of the sprite measured from its bottom-left corner.
struct UiFillPart {
    UiScreenRect rect;
    Vec2 cropMin{0, 0};
    Vec2 cropMax{1, 1};
};

// The part of `rect` a fill shows; `amount` is clamped to 0..1 and ignored by UiFillMethod::None.
UiFillPart fillPart(const UiScreenRect& rect, UiFillMethod method, float amount);

}  // namespace engine
