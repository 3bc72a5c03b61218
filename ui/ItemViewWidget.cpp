/*
 * Turns the widget's object to the main camera each frame and warns once if there is none.
 */
#include "ui/ItemViewWidget.h"

#include "engine/log/Log.h"
#include "ui/TurnToMainCamera.h"

namespace game {

void ItemViewWidget::onFrame() {
    engine::SceneObject& transform = CachedTransform();
    // The turn is tried before the flag is read, so it goes on after the warning.
    if (!TurnToMainCamera(transform) && !_warnedNoCamera) {
        engine::log::warn("ItemViewWidget on '{}': no main camera to face", transform.path());
        _warnedNoCamera = true;
    }
}

engine::SceneObject& ItemViewWidget::CachedTransform() {
    if (!_cachedTransform) _cachedTransform = engine::Handle<engine::SceneObject>(&sceneObject());
    return *_cachedTransform;
}

}  // namespace game
