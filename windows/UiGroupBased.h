#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiGroup.h"

namespace game {

// A panel shown and hidden through its UI group alone (no drawing root of its own): a show delay,
// an alpha fade, and input accepted only once the fade-in is over. Views that follow a panel listen
// to OnEnableAll.
class UiGroupBased : public engine::Component {
public:
    Event<bool> OnEnableAll;
    Event<bool> OnEnableInteractable;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    // A negative delay or duration means the panel's default.
    virtual void Enable(bool value, float delay, float duration);
    void Enable0(bool value) { Enable(value, -1, -1); }
    // After `duration` seconds when positive, else at once.
    void EnableInteractable(bool enabled, float duration);
    bool IsShown() const { return _isShown; }

protected:
    void DoEnable(bool value) { OnEnableAll.Invoke(value); }
    virtual void OnEnableEnd(bool) {}

private:
    engine::Routine ShowAfter(float delay, float duration);
    engine::Routine InteractableAfter(bool enabled, float duration);
    void Switch(bool value, float duration);

    engine::Handle<engine::UiGroup> _uiGroup;
    float _showDelay = 0;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;
    engine::RoutineHandle _routine;
    bool _isShown = false;
};

}  // namespace game
