#pragma once

#include "engine/particles/ParticleBurst.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "flow/LevelProgress.h"
#include "sequence/LevelManagerController.h"
#include "windows/SceneUI.h"

namespace game {

// The game controller of the main scene: connects the windows' buttons, loads the level the store
// names, shows the game window when a level is loaded, starts play, shows the victory or losing
// window and goes on to the next level or restarts.
class MainController : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // The buttons' handlers.
    void StartLevel();
    void NextLevel();
    void RestartGameInGame();
    void RestartGameFailedScreen();

    SceneUI* UI() const { return _sceneUI.get(); }
    // The list index and the player's number of the level shown or played (kept when a victory
    // advances the stored ones); -1 before the first level is loaded.
    int ShownLevelIndex() const { return _shownLevelIndex; }
    int ShownLevelNumber() const { return _shownLevelNumber; }
    LevelManagerBase* Manager() const;

private:
    void LoadLevel();
    void LevelManager_OnLevelLoaded();
    void LevelManager_OnLevelCompleted();
    void LevelManager_OnLevelNotPassed();
    void CurrentLevel_OnProgressUpdated(LevelProgress levelProgress);
    void RestartGame(bool gameScreen);
    void InterstitialClosed();
    void StopListeningToProgress();
    void ConnectButtons(bool connect);

    engine::Handle<SceneUI> _sceneUI;
    engine::Handle<LevelManagerController> _levelManagerController;
    engine::Handle<engine::ParticleBurst> _fireworksParticleSystem;
    engine::Handle<game::Level> _progressLevel;
    engine::Handle<LevelManagerBase> _subscribedManager;
    int _shownLevelIndex = -1;
    int _shownLevelNumber = -1;
};

}  // namespace game
