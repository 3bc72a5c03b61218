#pragma once

#include "core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiCanvas.h"
#include "windows/FadingGroup.h"

namespace game {

// A full-screen window with its own drawing root beside its UI group: the root is on from a show
// call and off once a hide's fade is over, so a hidden window draws nothing.
class CanvasBasedWindow : public FadingGroup {
public:
    // When a show or a hide takes effect, with the new shown state.
    Event<bool> OnEnabled;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    // False (with an error at creation) when the window has no drawing root or UI group.
    bool IsConfigured() const { return HasParts(); }

protected:
    bool HasParts() const override { return _canvas && _uiGroup; }
    void OnShowCalled() override { _canvas->setEnabled(true); }
    void OnSwitched(bool value) override { OnEnabled.Invoke(value); }
    void OnHidden() override {
        if (_canvas) _canvas->setEnabled(false);
    }

private:
    engine::Handle<engine::UiCanvas> _canvas;
};

}  // namespace game
