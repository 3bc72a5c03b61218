#include "engine/ui/UiFillPart.h"

namespace engine {

UiFillPart fillPart(const UiScreenRect& rect, UiFillMethod method, float amount) {
    const float a = clamp01(amount);
    UiFillPart part{rect};
    switch (method) {
        case UiFillMethod::None: break;
        case UiFillMethod::HorizontalFromLeft:
            part.rect.size.x = rect.size.x * a;
            part.cropMax.x = a;
            break;
        case UiFillMethod::HorizontalFromRight:
            part.rect.size.x = rect.size.x * a;
            part.rect.min.x = rect.min.x + rect.size.x - part.rect.size.x;
            part.cropMin.x = 1 - a;
            break;
        case UiFillMethod::VerticalFromBottom:
            part.rect.size.y = rect.size.y * a;
            part.cropMax.y = a;
            break;
        case UiFillMethod::VerticalFromTop:
            part.rect.size.y = rect.size.y * a;
            part.rect.min.y = rect.min.y + rect.size.y - part.rect.size.y;
            part.cropMin.y = 1 - a;
            break;
    }
    return part;
}

}  // namespace engine
