/*
 * Extends the progress bar with a pointer: SetProgress updates the base bar first, then places the
 * pointer between the two travel ends.
 */
#include "ui/BarWithPointerWidget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

namespace game {

void BarWithPointerWidget::describe(engine::FieldVisitor& visitor) {
    ProgressBarWidget::describe(visitor);
    engine::describeField(visitor, "_pointer", _pointer);
    engine::describeField(visitor, "_startPosPointer", _startPosPointer);
    engine::describeField(visitor, "_endPosPointer", _endPosPointer);
}

// Stores the ends without moving the pointer, which takes its new place at the next SetProgress.
void BarWithPointerWidget::SetPointerTravel(engine::Vec2 start, engine::Vec2 end) {
    _startPosPointer = start;
    _endPosPointer = end;
}

void BarWithPointerWidget::SetProgress(float progress) {
    ProgressBarWidget::SetProgress(progress);
    engine::UiImage* pointer = _pointer.get();
    engine::UiRect* rect = pointer ? pointer->sceneObject().getComponent<engine::UiRect>() : nullptr;
    if (!rect) {
        // Progress may be set often, so the error is logged once per widget; the bar itself has
        // already been updated.
        if (!_warnedNoPointer) {
            engine::log::error("BarWithPointerWidget on '{}' needs a _pointer image with a UiRect; the pointer stays",
                               sceneObject().path());
            _warnedNoPointer = true;
        }
        return;
    }
    // With ends (0, 0) and (200, 0), a shown progress of 0.25 puts the pointer at (50, 0).
    rect->setAnchoredPosition(glm::mix(_startPosPointer, _endPosPointer, ShownProgress(progress)));
}

}  // namespace game
