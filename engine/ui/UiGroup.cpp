/*
 * Describes the group's settings as fields and limits an alpha given to setAlpha, so that 1.2
 * becomes 1.
 */
#include "engine/ui/UiGroup.h"

#include "engine/scene/Fields.h"

namespace engine {

void UiGroup::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_alpha", _alpha);
    describeField(visitor, "_interactable", _interactable);
    describeField(visitor, "_blocksPointer", _blocksPointer);
}

void UiGroup::setAlpha(float alpha) { _alpha = clamp01(alpha); }

}  // namespace engine
