/*
 * Connects the level manager, the windows and the buttons into one game loop. A loaded level
 * brings up the game window, the play button starts the level, and its completion or loss swaps in
 * the victory or losing window. Continue and restart save the money, pass the advertisement step
 * and load the level the store names, which closes the loop. The manager and the level listened to
 * are remembered, so that the handlers come off the same objects they were added to.
 */
#include "sequence/MainController.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/Statistics.h"
#include "model/MoneyHandler.h"
#include "model/MyVibration.h"

namespace game {

namespace {

// Stands in for the advertisement layer, which the game does not have: the callback runs at once.
template <class Callback>
void InterstitialShow(Callback&& callback, const char* placement) {
    engine::log::info("[Ads] interstitial \"{}\" skipped", placement);
    // Runs within the call, so the next level's load has been requested before the button's
    // handler returns.
    callback();
}

}  // namespace

void MainController::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeRequired(visitor, "_sceneUI", _sceneUI);
    engine::describeRequired(visitor, "_levelManagerController", _levelManagerController);
    engine::describeField(visitor, "_fireworksParticleSystem", _fireworksParticleSystem);
}

// Missing references are only logged here; the methods below test for them and skip the part that
// needs them.
void MainController::onCreate() {
    world().setTargetFrameRate(kTargetFrameRate);
    if (!_sceneUI) engine::log::error("[MainController] '{}' has no _sceneUI; no window shows", sceneObject().path());
    if (!_levelManagerController) {
        engine::log::error("[MainController] '{}' has no _levelManagerController; no level loads",
                           sceneObject().path());
    }
}

LevelManagerBase* MainController::Manager() const {
    return _levelManagerController ? _levelManagerController->Current() : nullptr;
}

void MainController::onStart() {
    if (!_levelManagerController) return;
    // Must run before Manager(), since it sets the manager that Current returns.
    _levelManagerController->Initialize();
    ConnectButtons(true);
    LevelManagerBase* manager = Manager();
    if (!manager) {
        engine::log::error("[MainController] the level manager controller holds no manager; no level loads");
        return;
    }
    // Subscribed before LoadLevel below, so that a load finishing within that call is heard too.
    manager->OnLevelLoaded.Add(Handler<>(this, &MainController::LevelManager_OnLevelLoaded));
    manager->OnLevelCompleted.Add(Handler<>(this, &MainController::LevelManager_OnLevelCompleted));
    manager->OnLevelNotPassed.Add(Handler<>(this, &MainController::LevelManager_OnLevelNotPassed));
    // Kept for onDestroy, which can then unsubscribe without asking the controller, which may be
    // gone or hold another manager by then.
    _subscribedManager = manager;
    LoadLevel();
}

void MainController::onDestroy() {
    ConnectButtons(false);
    StopListeningToProgress();
    if (LevelManagerBase* manager = _subscribedManager.get()) {
        manager->OnLevelLoaded.Remove(Handler<>(this, &MainController::LevelManager_OnLevelLoaded));
        manager->OnLevelCompleted.Remove(Handler<>(this, &MainController::LevelManager_OnLevelCompleted));
        manager->OnLevelNotPassed.Remove(Handler<>(this, &MainController::LevelManager_OnLevelNotPassed));
    }
}

// Adding and removing share one list of buttons and handlers, so the two cannot drift apart: a
// button added here is also disconnected at the end. A missing window counts as a missing button,
// and that is logged only when connecting.
void MainController::ConnectButtons(bool connect) {
    SceneUI* ui = _sceneUI.get();
    if (!ui) return;
    const auto wire = [connect](MyButton* button, const Handler<>& handler, const char* what) {
        if (!button) {
            if (connect) engine::log::error("[MainController] the {} button is missing; it does nothing", what);
            return;
        }
        if (connect) {
            button->OnClick.Add(handler);
        } else {
            button->OnClick.Remove(handler);
        }
    };
    GameWindow* game = ui->GameWindow();
    wire(game ? game->TapToPlayButton() : nullptr, Handler<>(this, &MainController::StartLevel), "play");
    wire(game ? game->RestartButton() : nullptr, Handler<>(this, &MainController::RestartGameInGame), "restart");
    VictoryWindow* victory = ui->VictoryWindow();
    wire(victory ? victory->ContinueButton() : nullptr, Handler<>(this, &MainController::NextLevel), "continue");
    LosingWindow* losing = ui->LosingWindow();
    wire(losing ? losing->RestartButton() : nullptr, Handler<>(this, &MainController::RestartGameFailedScreen),
         "losing window's restart");
}

// Continue and restart both end here, because the stored index already tells them apart. With
// levels in list order, winning index 2 has stored 3, while losing it leaves 2.
void MainController::LoadLevel() {
    if (LevelManagerBase* manager = Manager()) manager->LoadLevel();
}

void MainController::LevelManager_OnLevelLoaded() {
    // Ends the fireworks that the previous level's completion switched on.
    if (_fireworksParticleSystem) {
        _fireworksParticleSystem->stop(true);
        _fireworksParticleSystem->sceneObject().setActive(false);
    }
    // A level can be replaced without being won or lost, as by the overlay's jump, so the old one
    // may still be listened to.
    StopListeningToProgress();
    LevelManagerBase* manager = Manager();
    _shownLevelIndex = manager ? manager->CurrentLevelIndex() : -1;
    _shownLevelNumber = Statistics::PlayerLevel(world());
    if (game::Level* level = manager ? manager->CurrentLevel() : nullptr) {
        level->OnProgressUpdated.Add(Handler<LevelProgress>(this, &MainController::CurrentLevel_OnProgressUpdated));
        // Remembered because the manager's current level may be another one by the time the
        // handler is removed.
        _progressLevel = level;
    }
    if (SceneUI* ui = _sceneUI.get()) {
        if (ui->VictoryWindow()) ui->VictoryWindow()->Enable(false, -1, -1);
        if (ui->LosingWindow()) ui->LosingWindow()->Enable(false, -1, -1);
        if (GameWindow* game = ui->GameWindow()) {
            game->Enable(true, -1, -1);
            // StartLevel hid the button and the upgrades for the previous level, so both are shown
            // again for each loaded one.
            if (MyButton* play = game->TapToPlayButton()) play->sceneObject().setActive(true);
            game->ShowUpgrades(true);
        }
    }
    engine::log::info("[Analytics] level start: {} (default, easy)", Statistics::CurrentLevelIndex(world()));
}

// The window part is optional: without a game window the level still starts.
void MainController::StartLevel() {
    SceneUI* ui = _sceneUI.get();
    GameWindow* game = ui ? ui->GameWindow() : nullptr;
    if (game) {
        if (MyButton* play = game->TapToPlayButton()) play->sceneObject().setActive(false);
        game->ShowUpgrades(false);
        game->HideLevelTextAfterDelay();
    }
    LevelManagerBase* manager = Manager();
    if (game::Level* level = manager ? manager->CurrentLevel() : nullptr) level->StartGameProcess();
}

void MainController::CurrentLevel_OnProgressUpdated(LevelProgress levelProgress) {
    SceneUI* ui = _sceneUI.get();
    if (GameWindow* game = ui ? ui->GameWindow() : nullptr) game->UpdateProgressBar(levelProgress);
}

// Can be called at any time and more than once: the handle is cleared, so a second call finds no
// level and does nothing.
void MainController::StopListeningToProgress() {
    if (game::Level* level = _progressLevel.get()) {
        level->OnProgressUpdated.Remove(Handler<LevelProgress>(this, &MainController::CurrentLevel_OnProgressUpdated));
    }
    _progressLevel.reset();
}

void MainController::LevelManager_OnLevelCompleted() {
    StopListeningToProgress();
    if (_fireworksParticleSystem) {
        _fireworksParticleSystem->sceneObject().setActive(true);
        // Fireworks that are already emitting are not started again.
        if (!_fireworksParticleSystem->isEmitting()) _fireworksParticleSystem->play();
    }
    if (SceneUI* ui = _sceneUI.get()) {
        if (ui->GameWindow()) ui->GameWindow()->Enable(false, -1, -1);
        if (ui->VictoryWindow()) ui->VictoryWindow()->Enable(true, -1, -1);
    }
    MyVibration::Haptic(world(), MyHapticTypes::Selection);
    // The manager raised the player level before this event: winning level 5 has stored 6, and 6 -
    // 1 logs 5. A loss raises nothing, so the method below logs the number as it is.
    engine::log::info("[Analytics] level won: {}", Statistics::PlayerLevel(world()) - 1);
}

void MainController::LevelManager_OnLevelNotPassed() {
    StopListeningToProgress();
    if (SceneUI* ui = _sceneUI.get()) {
        if (ui->GameWindow()) ui->GameWindow()->Enable(false, -1, -1);
        if (ui->LosingWindow()) ui->LosingWindow()->Enable(true, -1, -1);
    }
    MyVibration::Haptic(world(), MyHapticTypes::Selection);
    engine::log::info("[Analytics] level lost: {}", Statistics::PlayerLevel(world()));
}

void MainController::NextLevel() {
    // Saved first, because the step after it goes straight on to loading the next level.
    MoneyHandler::SaveMoneyData(world());
    InterstitialShow([this] { InterstitialClosed(); }, "Next Level");
}

void MainController::RestartGameInGame() {
    LevelManagerBase* manager = Manager();
    game::Level* level = manager ? manager->CurrentLevel() : nullptr;
    // Before the play button is tapped there is nothing to restart, so the click is ignored.
    if (level && level->LevelStarted()) RestartGame(true);
}

void MainController::RestartGameFailedScreen() { RestartGame(false); }

void MainController::RestartGame(bool) {
    // The level about to be replaced must no longer move the progress bar.
    StopListeningToProgress();
    SceneUI* ui = _sceneUI.get();
    // Matters for a restart after a loss; during play the window is already hidden.
    if (ui && ui->LosingWindow()) ui->LosingWindow()->Enable(false, -1, -1);
    MoneyHandler::SaveMoneyData(world());
    engine::log::info("[Analytics] level restart: {}", Statistics::PlayerLevel(world()));
    InterstitialShow([this] { InterstitialClosed(); }, "Restart");
}

// Goes through the stored index, so a restart after a loss repeats the same level even when levels
// are drawn at random: a new one is drawn only on completion.
void MainController::InterstitialClosed() { LoadLevel(); }

}  // namespace game
