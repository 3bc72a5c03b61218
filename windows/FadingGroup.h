#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiGroup.h"

namespace game {

// Shows and hides a UI group: a show waits its delay, the alpha fades in or out, and the group takes
// input only once the fade-in is over and none from the moment a hide takes effect. The later of two calls wins:
// a hide cancels a show still waiting for its delay. Windows and panels add their own steps through
// the hooks.
class FadingGroup : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    // A negative delay or duration means the group's default.
    virtual void Enable(bool value, float delay, float duration);
    // After `duration` seconds when positive, else at once.
    void EnableInteractable(bool enabled, float duration);
    bool IsShown() const { return _isShown; }

    void SetDefaults(float showDelay, float fadeIn, float fadeOut) {
        _showDelay = showDelay;
        _fadeInDuration = fadeIn;
        _fadeOutDuration = fadeOut;
    }

protected:
    // False when a part the steps need is missing; every call is then ignored.
    virtual bool HasParts() const { return static_cast<bool>(_uiGroup); }
    // At a show call, before its delay.
    virtual void OnShowCalled() {}
    // When a show or a hide takes effect, before the fade.
    virtual void OnSwitched(bool) {}
    // When a hide's fade is over (at once without a fade) and no show came since.
    virtual void OnHidden() {}
    // When input acceptance has been switched.
    virtual void OnInteractableSet(bool) {}

    engine::Handle<engine::UiGroup> _uiGroup;

private:
    engine::Routine ShowAfter(float delay, float duration);
    engine::Routine InteractableAfter(bool enabled, float duration);
    void Switch(bool value, float duration);

    float _showDelay = 0;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;
    engine::RoutineHandle _routine;
    bool _isShown = false;
};

}  // namespace game
