#include "windows/CanvasBasedWindow.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"

namespace game {

void CanvasBasedWindow::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_showDelay", _showDelay);
    engine::describeField(visitor, "_fadeInDuration", _fadeInDuration);
    engine::describeField(visitor, "_fadeOutDuration", _fadeOutDuration);
    engine::describeField(visitor, "_canvas", _canvas);
    engine::describeField(visitor, "_uiGroup", _uiGroup);
}

void CanvasBasedWindow::onCreate() {
    if (!_canvas) _canvas = sceneObject().getComponent<engine::UiCanvas>();
    if (!_uiGroup) _uiGroup = sceneObject().getComponent<engine::UiGroup>();
    if (!_canvas) engine::log::error("[Window] '{}' has no UiCanvas; it never shows or hides", sceneObject().path());
    if (!_uiGroup) engine::log::error("[Window] '{}' has no UiGroup; it never shows or hides", sceneObject().path());
}

void CanvasBasedWindow::Enable(bool value, float delay, float duration) {
    if (!IsConfigured()) return;
    if (value) _canvas->setEnabled(true);
    if (delay < 0) delay = _showDelay;
    if (duration < 0) duration = value ? _fadeInDuration : _fadeOutDuration;
    stopRoutine(_routine);
    if (value && delay > 0) {
        _routine = startRoutine(ShowAfter(delay, duration));
        return;
    }
    Switch(value, duration);
}

engine::Routine CanvasBasedWindow::ShowAfter(float delay, float duration) {
    co_await engine::waitSeconds(delay);
    _routine = {};
    Switch(true, duration);
}

void CanvasBasedWindow::Switch(bool value, float duration) {
    _isShown = value;
    const float target = value ? 1.f : 0.f;
    if (duration > 0) {
        engine::Handle<engine::UiCanvas> canvas = _canvas;
        engine::tween::fade(*_uiGroup, target, duration).onComplete([this, canvas] {
            if (!_isShown && canvas) canvas->setEnabled(false);
        });
    } else {
        _uiGroup->setAlpha(target);
        if (!value) _canvas->setEnabled(false);
    }
    OnEnabled.Invoke(value);
    EnableInteractable(value, duration);
}

void CanvasBasedWindow::EnableInteractable(bool enabled, float duration) {
    if (!IsConfigured()) return;
    if (duration > 0) {
        stopRoutine(_routine);
        _routine = startRoutine(InteractableAfter(enabled, duration));
        return;
    }
    _uiGroup->setBlocksPointer(enabled);
    _uiGroup->setInteractable(enabled);
}

engine::Routine CanvasBasedWindow::InteractableAfter(bool enabled, float duration) {
    co_await engine::waitSeconds(duration);
    _routine = {};
    EnableInteractable(enabled, 0);
}

}  // namespace game
