#include "windows/RowLayout.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace game {

void RowLayout::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_spacing", _spacing);
}

void RowLayout::onLateFrame() {
    engine::SceneObject& row = sceneObject();
    int shown = 0;
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        if (row.child(i).activeSelf()) ++shown;
    }
    float x = -_spacing * static_cast<float>(shown - 1) / 2;
    for (std::size_t i = 0; i < row.childCount(); ++i) {
        engine::SceneObject& child = row.child(i);
        if (!child.activeSelf()) continue;
        if (auto* rect = child.getComponent<engine::UiRect>()) {
            if (rect->anchoredPosition() != engine::Vec2(x, 0)) rect->setAnchoredPosition({x, 0});
        }
        x += _spacing;
    }
}

}  // namespace game
