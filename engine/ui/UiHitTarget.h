#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/UiScreenRect.h"

namespace engine {

class UiButton;

// A rectangle that catches the pointer, with the innermost button it belongs to (if any) and
// whether the groups above it let that button raise events.
struct UiHitTarget {
    UiScreenRect rect;
    Handle<UiButton> button;
    bool groupsInteractable = true;
};

}  // namespace engine
