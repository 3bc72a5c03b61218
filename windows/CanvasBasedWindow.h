#pragma once

#include "core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"

namespace game {

// A full-screen window with its own drawing root and UI group: a show waits its delay, the alpha
// fades in and out, and the window takes input only once the fade-in is over (and keeps it during
// the fade-out). The later of two calls wins: a hide cancels a show still waiting for its delay.
class CanvasBasedWindow : public engine::Component {
public:
    // When a show or a hide takes effect, with the new shown state.
    Event<bool> OnEnabled;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    // A negative delay or duration means the window's default.
    virtual void Enable(bool value, float delay, float duration);
    // After `duration` seconds when positive, else at once.
    void EnableInteractable(bool enabled, float duration);
    bool IsShown() const { return _isShown; }
    // False (with an error at creation) when the window has no drawing root or UI group.
    bool IsConfigured() const { return _canvas && _uiGroup; }

    void SetDefaults(float showDelay, float fadeIn, float fadeOut) {
        _showDelay = showDelay;
        _fadeInDuration = fadeIn;
        _fadeOutDuration = fadeOut;
    }

private:
    engine::Routine ShowAfter(float delay, float duration);
    engine::Routine InteractableAfter(bool enabled, float duration);
    void Switch(bool value, float duration);

    float _showDelay = 0;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;
    engine::Handle<engine::UiCanvas> _canvas;
    engine::Handle<engine::UiGroup> _uiGroup;
    engine::RoutineHandle _routine;
    bool _isShown = false;
};

}  // namespace game
