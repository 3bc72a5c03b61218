/*
 * Drives a UI group's alpha and input through timed steps. Enable() fills in the defaults and
 * either waits in ShowAfter() or goes straight to Switch(), which starts the fade, calls the hooks
 * and hands input over to EnableInteractable(). Both waits share _routine, so a new Enable()
 * cancels whichever is pending.
 */
#include "windows/FadingGroup.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"

namespace game {

void FadingGroup::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_uiGroup", _uiGroup);
    engine::describeField(visitor, "_showDelay", _showDelay);
    engine::describeField(visitor, "_fadeInDuration", _fadeInDuration);
    engine::describeField(visitor, "_fadeOutDuration", _fadeOutDuration);
}

void FadingGroup::onCreate() {
    if (!_uiGroup) _uiGroup = sceneObject().getComponent<engine::UiGroup>();
}

void FadingGroup::Enable(bool value, float delay, float duration) {
    if (!HasParts()) return;
    if (value) OnShowCalled();
    if (delay < 0) delay = _showDelay;
    if (duration < 0) duration = value ? _fadeInDuration : _fadeOutDuration;
    stopRoutine(_routine);
    // Only a show waits; a hide ignores its delay. With a delay of 0.5 and a duration of 0.3, the
    // fade starts after 0.5 s and input opens after 0.8 s.
    if (value && delay > 0) {
        _routine = startRoutine(ShowAfter(delay, duration));
        return;
    }
    Switch(value, duration);
}

engine::Routine FadingGroup::ShowAfter(float delay, float duration) {
    co_await engine::waitSeconds(delay);
    // Cleared first, because Switch() can reach stopRoutine(_routine), which would otherwise be
    // aimed at the coroutine now running.
    _routine = {};
    Switch(true, duration);
}

void FadingGroup::Switch(bool value, float duration) {
    _isShown = value;
    const float target = value ? 1.f : 0.f;
    if (duration > 0) {
        // The group may outlive this component: the completion asks through a handle.
        engine::tween::fade(*_uiGroup, target, duration).onComplete([self = engine::Handle<FadingGroup>(this)] {
            // A show that took effect during the fade has set _isShown, so this late completion
            // does not hide the group again.
            if (self && !self->_isShown) self->OnHidden();
        });
    } else {
        _uiGroup->setAlpha(target);
        if (!value) OnHidden();
    }
    OnSwitched(value);
    // A fading window is on its way out: a tap meant for what shows under it must not reach it.
    EnableInteractable(value, value ? duration : 0);
}

void FadingGroup::EnableInteractable(bool enabled, float duration) {
    if (!HasParts()) return;
    if (duration > 0) {
        stopRoutine(_routine);
        _routine = startRoutine(InteractableAfter(enabled, duration));
        return;
    }
    _uiGroup->setBlocksPointer(enabled);
    _uiGroup->setInteractable(enabled);
    OnInteractableSet(enabled);
}

engine::Routine FadingGroup::InteractableAfter(bool enabled, float duration) {
    co_await engine::waitSeconds(duration);
    _routine = {};
    EnableInteractable(enabled, 0);
}

}  // namespace game
