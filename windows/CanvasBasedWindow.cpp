/*
 * Finds the window's canvas beside its UI group at creation and logs an error for each part that
 * is missing.
 */
#include "windows/CanvasBasedWindow.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace game {

void CanvasBasedWindow::describe(engine::FieldVisitor& visitor) {
    FadingGroup::describe(visitor);
    engine::describeField(visitor, "_canvas", _canvas);
}

void CanvasBasedWindow::onCreate() {
    if (!_canvas) _canvas = sceneObject().getComponent<engine::UiCanvas>();
    // The base call looks up an unset _uiGroup, so it has to come before the check on it.
    FadingGroup::onCreate();
    if (!_canvas) engine::log::error("[Window] '{}' has no UiCanvas; it never shows or hides", sceneObject().path());
    if (!_uiGroup) engine::log::error("[Window] '{}' has no UiGroup; it never shows or hides", sceneObject().path());
}

}  // namespace game
