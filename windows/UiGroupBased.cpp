#include "windows/UiGroupBased.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"

namespace game {

void UiGroupBased::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_uiGroup", _uiGroup);
    engine::describeField(visitor, "_showDelay", _showDelay);
    engine::describeField(visitor, "_fadeInDuration", _fadeInDuration);
    engine::describeField(visitor, "_fadeOutDuration", _fadeOutDuration);
}

void UiGroupBased::onCreate() {
    if (!_uiGroup) _uiGroup = sceneObject().getComponent<engine::UiGroup>();
    if (!_uiGroup)
        engine::log::error("[UiGroupBased] '{}' has no UiGroup; it never shows or hides", sceneObject().path());
}

void UiGroupBased::Enable(bool value, float delay, float duration) {
    if (!_uiGroup) return;
    if (delay < 0) delay = _showDelay;
    if (duration < 0) duration = value ? _fadeInDuration : _fadeOutDuration;
    // The later call wins: a hide also cancels a show that still waits for its delay.
    stopRoutine(_routine);
    if (value && delay > 0) {
        _routine = startRoutine(ShowAfter(delay, duration));
        return;
    }
    Switch(value, duration);
}

engine::Routine UiGroupBased::ShowAfter(float delay, float duration) {
    co_await engine::waitSeconds(delay);
    _routine = {};
    Switch(true, duration);
}

void UiGroupBased::Switch(bool value, float duration) {
    _isShown = value;
    const float target = value ? 1.f : 0.f;
    if (duration > 0) {
        engine::tween::fade(*_uiGroup, target, duration);
    } else {
        _uiGroup->setAlpha(target);
    }
    DoEnable(value);
    EnableInteractable(value, duration);
}

void UiGroupBased::EnableInteractable(bool enabled, float duration) {
    if (!_uiGroup) return;
    if (duration > 0) {
        stopRoutine(_routine);
        _routine = startRoutine(InteractableAfter(enabled, duration));
        return;
    }
    _uiGroup->setBlocksPointer(enabled);
    _uiGroup->setInteractable(enabled);
    OnEnableInteractable.Invoke(enabled);
    OnEnableEnd(enabled);
}

engine::Routine UiGroupBased::InteractableAfter(bool enabled, float duration) {
    co_await engine::waitSeconds(duration);
    _routine = {};
    EnableInteractable(enabled, 0);
}

}  // namespace game
