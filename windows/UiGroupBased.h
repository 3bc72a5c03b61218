#pragma once

#include "core/Event.h"
#include "windows/FadingGroup.h"

namespace game {

// A panel shown and hidden through its UI group alone (no drawing root of its own). Views that
// follow a panel listen to OnEnableAll.
class UiGroupBased : public FadingGroup {
public:
    Event<bool> OnEnableAll;
    Event<bool> OnEnableInteractable;

    void onCreate() override;

    void Enable0(bool value) { Enable(value, -1, -1); }

protected:
    void DoEnable(bool value) { OnEnableAll.Invoke(value); }
    virtual void OnEnableEnd(bool) {}

    void OnSwitched(bool value) override { DoEnable(value); }
    void OnInteractableSet(bool enabled) override {
        OnEnableInteractable.Invoke(enabled);
        OnEnableEnd(enabled);
    }
};

}  // namespace game
