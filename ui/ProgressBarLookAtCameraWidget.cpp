/*
 * Makes a progress bar face the main camera each frame and, if a follow point is set, stay at that
 * point plus an offset. A missing camera is logged once and does not stop the following.
 */
#include "ui/ProgressBarLookAtCameraWidget.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "ui/TurnToMainCamera.h"

namespace game {

void ProgressBarLookAtCameraWidget::describe(engine::FieldVisitor& visitor) {
    ProgressBarWidget::describe(visitor);
    engine::describeField(visitor, "_followPoint", _followPoint);
    engine::describeField(visitor, "_offset", _offset);
}

void ProgressBarLookAtCameraWidget::onFrame() {
    engine::SceneObject& transform = CachedTransform();
    if (!TurnToMainCamera(transform) && !_warnedNoCamera) {
        engine::log::warn("ProgressBarLookAtCameraWidget on '{}': no main camera to face", transform.path());
        _warnedNoCamera = true;
    }
    // The offset is added to the point's position as it is, without the point's rotation; with no
    // point the bar keeps its own place.
    if (const engine::SceneObject* point = _followPoint.get()) transform.setPosition(point->position() + _offset);
}

engine::SceneObject& ProgressBarLookAtCameraWidget::CachedTransform() {
    if (!_cachedTransform) _cachedTransform = engine::Handle<engine::SceneObject>(&sceneObject());
    return *_cachedTransform;
}

}  // namespace game
