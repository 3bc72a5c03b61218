/*
 * Describes the label's settings as fields; the alignment is passed with its name table, whose
 * order has to match the enum.
 */
#include "engine/ui/UiLabel.h"

#include "engine/scene/Fields.h"

namespace engine {

void UiLabel::describe(FieldVisitor& visitor) {
    Component::describe(visitor);
    describeField(visitor, "_text", _text);
    describeField(visitor, "_fontSize", _fontSize);
    describeField(visitor, "_color", _color);
    describeField(visitor, "_alignment", _alignment, kUiTextAlignmentNames);
    describeField(visitor, "_raycastTarget", _raycastTarget);
}

}  // namespace engine
