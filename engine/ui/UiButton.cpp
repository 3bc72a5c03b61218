/*
 * Describes the button's one serialisable setting, the interactable flag; its four events are left
 * out.
 */
#include "engine/ui/UiButton.h"

#include "engine/scene/Fields.h"

namespace engine {

void UiButton::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_interactable", _interactable);
}

}  // namespace engine
