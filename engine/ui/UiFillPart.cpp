#include "engine/ui/UiFillPart.h"

namespace engine {

namespace {

// Shrinks the part along one axis (0 is x, 1 is y) to `amount` of the rect, kept against the rect's
// low edge or its high edge, with the sprite cropped to match.
void fillAlong(UiFillPart& part, const UiScreenRect& rect, int axis, bool fromHighEdge, float amount) {
    part.rect.size[axis] = rect.size[axis] * amount;
    if (fromHighEdge) {
        part.rect.min[axis] = rect.min[axis] + rect.size[axis] - part.rect.size[axis];
        part.cropMin[axis] = 1 - amount;
    } else {
        part.cropMax[axis] = amount;
    }
}

}  // namespace

UiFillPart fillPart(const UiScreenRect& rect, UiFillMethod method, float amount) {
    const float a = clamp01(amount);
    UiFillPart part{rect};
    switch (method) {
        case UiFillMethod::None: break;
        case UiFillMethod::HorizontalFromLeft: fillAlong(part, rect, 0, false, a); break;
        case UiFillMethod::HorizontalFromRight: fillAlong(part, rect, 0, true, a); break;
        case UiFillMethod::VerticalFromBottom: fillAlong(part, rect, 1, false, a); break;
        case UiFillMethod::VerticalFromTop: fillAlong(part, rect, 1, true, a); break;
    }
    return part;
}

}  // namespace engine
