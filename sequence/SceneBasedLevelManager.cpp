/*
 * Plays levels that are whole scenes: it picks a scene name, asks the world to load it and follows
 * the load in a routine until the scene can be searched for its Level. Both LoadLevel forms unload
 * the old scene first, then pass through Load, Progress and InitializeLevelAfterSceneLoad, which
 * announces the level. The shared load object links these steps, and the stored scene name tells
 * UnloadLevel what to remove.
 */
#include "sequence/SceneBasedLevelManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "flow/Statistics.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// Gives Scenes() something lasting to return by reference when there is no scene list or library.
const std::vector<std::string> kNoScenes;

}  // namespace

void SceneBasedLevelManager::describe(engine::FieldVisitor& visitor) {
    LevelManagerBase::describe(visitor);
    engine::describeField(visitor, "_scenesContainer", _scenesContainer);
}

const std::vector<std::string>& SceneBasedLevelManager::Scenes() const {
    engine::ContentLibrary* library = engine::ContentLibrary::of(world());
    if (!_scenesContainer || !library) return kNoScenes;
    return _scenesContainer->GetScenes(library->sceneNames());
}

int SceneBasedLevelManager::LevelCount() const { return static_cast<int>(Scenes().size()); }

void SceneBasedLevelManager::LoadLevel() {
    UnloadLevel(false);
    if (!_scenesContainer) return;
    if (_scenesContainer->IsDebug()) {
        const std::vector<std::string>& scenes = Scenes();
        // The debug scene is played only if the filtered list holds it too; otherwise the stored
        // index decides, as without the flag.
        if (std::find(scenes.begin(), scenes.end(), _scenesContainer->DebugSceneLevel()) != scenes.end()) {
            _currentLevelIndex = std::max(0, Statistics::CurrentLevelIndex(world()));
            Load(_scenesContainer->DebugSceneLevel());
            return;
        }
    }
    // Clamped like the template list: a stored index past the list plays the last level.
    _currentLevelIndex = ClampedStoredIndex();
    if (_currentLevelIndex < 0) return;
    Load(Scenes()[static_cast<std::size_t>(_currentLevelIndex)]);
}

void SceneBasedLevelManager::LoadLevel(int id) {
    // Tested before unloading, so a bad id leaves the present level in place.
    if (id < 0 || id >= LevelCount()) {
        engine::log::warn("[LevelManager] there is no level {} in a list of {}", id, LevelCount());
        return;
    }
    UnloadLevel(false);
    Load(Scenes()[static_cast<std::size_t>(id)]);
}

void SceneBasedLevelManager::UnloadLevel(bool) {
    StopListeningToCurrentLevel();
    _currentLevel.reset();
    if (_currentSceneReference.empty()) return;
    world().unloadScene(_currentSceneReference);
    _currentSceneReference.clear();
}

void SceneBasedLevelManager::Load(const std::string& scene) {
    _currentSceneReference = scene;
    // Stops a routine still following an earlier load, so that two of them do not finish on the
    // new one.
    stopRoutine(_progressRoutine);
    _currentLevelSceneLoad = world().loadSceneAsync(scene);
    _progressRoutine = startRoutine(Progress());
}

engine::Routine SceneBasedLevelManager::Progress() {
    co_await engine::endOfFrame();
    while (_currentLevelSceneLoad) {
        co_await engine::endOfFrame();
        OnSceneChangeProgressChanged.Invoke(_currentLevelSceneLoad->progress);
        // Tested after the event, so listeners also receive the progress of the finished load.
        if (_currentLevelSceneLoad->isDone) break;
    }
    // Cleared before the level is announced: a listener that loads another level at once would
    // otherwise make Load stop the very routine it is called from.
    _progressRoutine = {};
    InitializeLevelAfterSceneLoad();
}

void SceneBasedLevelManager::InitializeLevelAfterSceneLoad() {
    if (!_currentLevelSceneLoad) return;
    // The name and the failure flag are copied because the load is released before they are used.
    const std::string scene = _currentLevelSceneLoad->name;
    const bool failed = _currentLevelSceneLoad->failed;
    _currentLevelSceneLoad.reset();
    engine::Scene* loaded = failed ? nullptr : world().findScene(scene);
    game::Level* level = nullptr;
    if (loaded) {
        for (std::size_t i = 0; i < loaded->rootCount() && !level; ++i) {
            level = loaded->root(i).getComponentInChildren<game::Level>();
        }
    }
    if (!level) {
        engine::log::error("[LevelManager] The loaded scene '{}' holds no Level; the level does not start.", scene);
        return;
    }
    _currentLevel = level;
    ListenToCurrentLevel();
    NotifyOnLevelLoaded();
}

}  // namespace game
