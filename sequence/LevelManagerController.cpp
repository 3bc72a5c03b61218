/*
 * Makes the object carry the level manager that the chosen type asks for and hands it out under
 * the common base type. onCreate adds the manager if needed and removes one of the other kind;
 * Initialize only looks up what is there. MainController calls Initialize in its onStart, before
 * it asks for Current.
 */
#include "sequence/LevelManagerController.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {

void LevelManagerController::describe(engine::FieldVisitor& visitor) {
    Component::describe(visitor);
    engine::describeField(visitor, "_baseType", _baseType, kLevelManagerBaseTypeNames);
}

void LevelManagerController::onCreate() {
    // The static copy is shared by all controllers, so the one created last sets it.
    BaseType = _baseType;
    engine::SceneObject& object = sceneObject();
    if (_baseType == LevelManagerBaseType::Scenes) {
        game::SceneBasedLevelManager* manager = object.getComponent<game::SceneBasedLevelManager>();
        // A manager already on the object is kept along with its field values; one is added only
        // when none is found.
        if (!manager) manager = &object.addComponent<game::SceneBasedLevelManager>();
        _current = manager;
        _sceneBasedLevelManager = manager;
        if (auto* other = object.getComponent<game::TemplateBasedLevelManager>()) world().destroyImmediate(*other);
        _templateBasedLevelManager.reset();
    } else {
        game::TemplateBasedLevelManager* manager = object.getComponent<game::TemplateBasedLevelManager>();
        if (!manager) manager = &object.addComponent<game::TemplateBasedLevelManager>();
        _current = manager;
        _templateBasedLevelManager = manager;
        if (auto* other = object.getComponent<game::SceneBasedLevelManager>()) world().destroyImmediate(*other);
        _sceneBasedLevelManager.reset();
    }
}

// Can be called again: a handle that is set stays, and Current becomes null when the object has no
// manager of the chosen kind.
void LevelManagerController::Initialize() {
    engine::SceneObject& object = sceneObject();
    if (_baseType == LevelManagerBaseType::Scenes) {
        if (!_sceneBasedLevelManager) _sceneBasedLevelManager = object.getComponent<game::SceneBasedLevelManager>();
        _current = _sceneBasedLevelManager.get();
    } else {
        if (!_templateBasedLevelManager)
            _templateBasedLevelManager = object.getComponent<game::TemplateBasedLevelManager>();
        _current = _templateBasedLevelManager.get();
    }
}

}  // namespace game
