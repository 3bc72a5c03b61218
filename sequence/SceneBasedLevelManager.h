#pragma once

#include "core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "sequence/LevelManagerBase.h"
#include "sequence/ScenesContainer.h"

#include <memory>
#include <string>

namespace game {

// Levels as scenes of a scene list, loaded one at a time beside the main scene.
class SceneBasedLevelManager : public LevelManagerBase {
public:
    // Progress of a level scene being loaded, 0 to 1.
    static inline Event<float> OnSceneChangeProgressChanged;

    void describe(engine::FieldVisitor& visitor) override;

    int LevelCount() const override;
    void LoadLevel() override;
    void LoadLevel(int id) override;
    void UnloadLevel(bool editor) override;

    const engine::SceneLoad* CurrentLevelSceneLoad() const { return _currentLevelSceneLoad.get(); }
    void SetScenesContainer(ScenesContainer* container) { _scenesContainer = container; }

private:
    const std::vector<std::string>& Scenes() const;
    void Load(const std::string& scene);
    engine::Routine Progress();
    void InitializeLevelAfterSceneLoad();

    engine::Handle<ScenesContainer> _scenesContainer;
    std::string _currentSceneReference;
    std::shared_ptr<const engine::SceneLoad> _currentLevelSceneLoad;
    engine::RoutineHandle _progressRoutine;
};

}  // namespace game
