#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiGroup.h"
#include "windows/HideSettingsButton.h"
#include "windows/MyButton.h"

namespace game {

// Opens and closes the settings panel with a fade; the panel takes touches only once it has faded
// in and until it has faded out. Holding the button for 5 s in all writes the hook line of the
// advertising layer's debugger.
class SettingButton : public MyButton {
public:
    static constexpr float kFadeDuration = 0.3f;
    static constexpr float kHoldSeconds = 5;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

    void ClickButton() override;
    void CloseSettings();
    void SetEnableClick(bool value);
    bool IsActivated() const { return _isActivated; }

private:
    void Fade(float alpha, bool clickable);

    engine::Handle<engine::UiGroup> _childCanvas;
    engine::Handle<HideSettingsButton> _settingsButton;
    bool _isActivated = false;
    float _holdTime = 0;
    bool _isPressed = false;
    engine::UiListenerId _downListener = 0;
    engine::UiListenerId _upListener = 0;
    engine::UiListenerId _exitListener = 0;
};

}  // namespace game
