/*
 * Keeps the play window's labels, buttons and progress bar in step with the game. Gold arrives
 * through a subscription held from onCreate() to onDestroy(), while level progress is pushed in
 * through UpdateProgressBar(). Enable() puts the level text and the bar back to their starting
 * look on a show and on a hide alike, undoing what HideLevelTextAfterDelay() began.
 */
#include "windows/GameWindow.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"
#include "flow/Statistics.h"
#include "model/PersistentItems.h"

#include <string>

namespace game {

void GameWindow::describe(engine::FieldVisitor& visitor) {
    CanvasBasedWindow::describe(visitor);
    engine::describeField(visitor, "_money", _money);
    engine::describeField(visitor, "_currentLevelText", _currentLevelText);
    engine::describeField(visitor, "_hideLevelTextInterval", _hideLevelTextInterval);
    engine::describeField(visitor, "_progressImage", _progressImage);
    engine::describeField(visitor, "_restartButton", _restartButton);
    engine::describeField(visitor, "_tapToPlayButton", _tapToPlayButton);
    engine::describeField(visitor, "_settingsButton", _settingsButton);
    engine::describeField(visitor, "_upgradesPanel", _upgradesPanel);
}

void GameWindow::ShowUpgrades(bool shown) {
    engine::SceneObject* panel = _upgradesPanel.get();
    // Acts only on a real change, so repeated calls with the same value cost nothing more.
    if (panel != nullptr && panel->activeSelf() != shown) panel->setActive(shown);
}

void GameWindow::onCreate() {
    CanvasBasedWindow::onCreate();
    IntPersistentProperty& gold = PersistentItems::I(world()).Gold();
    // The callback holds a plain this, so onDestroy() has to end the subscription before the
    // window is gone.
    _goldSubscription = gold.Subscribe([this](int& now, int& old) { OnGoldChange(now, old); });
    OnGoldChange(gold.Value(), gold.Value());
}

void GameWindow::onDestroy() {
    if (_goldSubscription) _goldSubscription->Dispose();
}

void GameWindow::OnGoldChange(int newValue, int) {
    if (_money) _money->setText(std::to_string(newValue));
}

void GameWindow::Enable(bool value, float delay, float duration) {
    CanvasBasedWindow::Enable(value, delay, duration);
    if (_settingsButton) _settingsButton->Show(value);
    if (_restartButton) _restartButton->Show(value);
    // The wait and the fade it leads to are both stopped; either one would otherwise fade the text
    // again after its colour is reset to white.
    stopRoutine(_hideLevelTextRoutine);
    if (_currentLevelText) {
        engine::tween::killTweensOf(*_currentLevelText);
        _currentLevelText->setText("LEVEL " + std::to_string(Statistics::PlayerLevel(world())));
        _currentLevelText->setColor({1, 1, 1, 1});
    }
    if (_progressImage) _progressImage->setFillAmount(0);
}

void GameWindow::UpdateProgressBar(const LevelProgress& levelProgress) {
    if (_progressImage) _progressImage->setFillAmount(levelProgress.Progress());
}

void GameWindow::HideLevelTextAfterDelay() {
    // A second call starts the wait anew: with the default interval of 1 s, the text fades from 1
    // s to 1.25 s after the latest call.
    stopRoutine(_hideLevelTextRoutine);
    _hideLevelTextRoutine = startRoutine(HideLevelText());
}

engine::Routine GameWindow::HideLevelText() {
    co_await engine::waitSeconds(_hideLevelTextInterval);
    _hideLevelTextRoutine = {};
    if (_currentLevelText) engine::tween::textColor(*_currentLevelText, {0, 0, 0, 0}, kLevelTextFade);
}

}  // namespace game
