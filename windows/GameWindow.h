#pragma once

#include "core/IDisposable.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "flow/LevelProgress.h"
#include "windows/CanvasBasedWindow.h"
#include "windows/MyButton.h"

namespace game {

// The window shown while a level is played: the gold, "LEVEL n" (fading out once play begins), the
// level's progress bar, the play, restart and settings buttons, and before play the upgrades panel.
class GameWindow : public CanvasBasedWindow {
public:
    static constexpr float kLevelTextFade = 0.25f;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onDestroy() override;

    void Enable(bool value, float delay, float duration) override;
    // Fills the bar to the level's progress, as the image's fill range allows.
    void UpdateProgressBar(const LevelProgress& levelProgress);
    // Fades the level text out `_hideLevelTextInterval` seconds from now.
    void HideLevelTextAfterDelay();

    MyButton* SettingsButton() const { return _settingsButton.get(); }
    MyButton* RestartButton() const { return _restartButton.get(); }
    MyButton* TapToPlayButton() const { return _tapToPlayButton.get(); }
    // The upgrades panel is for the time before play: in play the screen belongs to the stick.
    void ShowUpgrades(bool shown);

private:
    void OnGoldChange(int newValue, int oldValue);
    engine::Routine HideLevelText();

    engine::Handle<engine::UiLabel> _money;
    engine::Handle<engine::UiLabel> _currentLevelText;
    float _hideLevelTextInterval = 1;
    engine::Handle<engine::UiImage> _progressImage;
    engine::Handle<MyButton> _restartButton;
    engine::Handle<MyButton> _tapToPlayButton;
    engine::Handle<MyButton> _settingsButton;
    engine::Handle<engine::SceneObject> _upgradesPanel;
    engine::RoutineHandle _hideLevelTextRoutine;
    DisposablePtr _goldSubscription;
};

}  // namespace game
