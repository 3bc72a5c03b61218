/*
 * Plays levels made from templates: it chooses one, instantiates it under the holder and waits for
 * the new Level to report itself loaded. Both LoadLevel forms unload the old level and go through
 * Create, which subscribes LevelLoaded to the level's event. Only when that event fires does the
 * manager start listening to the level and tell its own listeners, so a created level is not yet
 * an announced one.
 */
#include "sequence/TemplateBasedLevelManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "flow/Statistics.h"

#include <algorithm>

namespace game {

void TemplateBasedLevelManager::describe(engine::FieldVisitor& visitor) {
    LevelManagerBase::describe(visitor);
    engine::describeRequired(visitor, "_levelParent", _levelParent);
    engine::describeRequired(visitor, "_templatesContainer", _templatesContainer);
}

void TemplateBasedLevelManager::onCreate() {
    // A lacking reference is logged here and not fatal: LoadLevel and Create return early without
    // it.
    if (!_levelParent)
        engine::log::error("[LevelManager] '{}' has no _levelParent; no level is created", sceneObject().path());
    if (!_templatesContainer)
        engine::log::error("[LevelManager] '{}' has no _templatesContainer; no level is created", sceneObject().path());
}

int TemplateBasedLevelManager::LevelCount() const {
    // The 0 without a container makes LoadLevel(int) refuse any id before it touches the
    // container.
    return _templatesContainer ? static_cast<int>(_templatesContainer->Levels().size()) : 0;
}

void TemplateBasedLevelManager::LoadLevel() {
    UnloadLevel(false);
    if (!_templatesContainer) return;
    // Both the flag and a level are needed; a flag alone falls through to the list.
    if (_templatesContainer->IsDebug() && _templatesContainer->DebugLevel()) {
        _currentLevelIndex = std::max(0, Statistics::CurrentLevelIndex(world()));
        Create(*_templatesContainer->DebugLevel());
        return;
    }
    _currentLevelIndex = ClampedStoredIndex();
    // A negative index means there is nothing to play, and must not reach the cast below.
    if (_currentLevelIndex < 0) return;
    Create(*_templatesContainer->Levels()[static_cast<std::size_t>(_currentLevelIndex)]);
}

void TemplateBasedLevelManager::LoadLevel(int id) {
    if (id < 0 || id >= LevelCount()) {
        engine::log::warn("[LevelManager] there is no level {} in a list of {}", id, LevelCount());
        return;
    }
    UnloadLevel(false);
    Create(*_templatesContainer->Levels()[static_cast<std::size_t>(id)]);
}

void TemplateBasedLevelManager::UnloadLevel(bool editor) {
    if (!_currentLevel) return;
    StopListeningToCurrentLevel();
    // A level can be unloaded before it has reported itself loaded, so the handler is removed here
    // as well as in LevelLoaded.
    _currentLevel->OnLevelLoaded.Remove(Handler<>(this, &TemplateBasedLevelManager::LevelLoaded));
    engine::SceneObject& level = _currentLevel->sceneObject();
    if (editor) {
        world().destroyImmediate(level);
    } else {
        world().destroy(level);
    }
    // Lets a second unload return at the first check.
    _currentLevel.reset();
}

void TemplateBasedLevelManager::Create(const engine::Template& level) {
    if (!_levelParent) return;
    engine::SceneObject& parent = _levelParent->sceneObject();
    engine::SceneObject* object = level.instantiate(parent, parent.position(), parent.rotation());
    // The Level is looked for on the root object alone, not among its children.
    game::Level* created = object ? object->getComponent<game::Level>() : nullptr;
    if (!created) {
        engine::log::error("[LevelManager] the level template has no Level on its root; nothing to play");
        // Without a Level the object would stay in the scene with no handle left to unload it by.
        if (object) world().destroy(*object);
        return;
    }
    _currentLevel = created;
    // Added once instantiate has returned, so the level has to raise the event later than that to
    // be heard.
    created->OnLevelLoaded.Add(Handler<>(this, &TemplateBasedLevelManager::LevelLoaded));
}

void TemplateBasedLevelManager::LevelLoaded() {
    if (!_currentLevel) return;
    _currentLevel->OnLevelLoaded.Remove(Handler<>(this, &TemplateBasedLevelManager::LevelLoaded));
    ListenToCurrentLevel();
    NotifyOnLevelLoaded();
}

}  // namespace game
