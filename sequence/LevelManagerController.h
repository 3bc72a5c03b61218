#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sequence/LevelManagerBaseType.h"
#include "sequence/SceneBasedLevelManager.h"
#include "sequence/TemplateBasedLevelManager.h"

namespace game {

// Chooses the level manager: exactly one manager of the kind in `_baseType` sits on its object.
class LevelManagerController : public engine::Component {
public:
    static inline LevelManagerBaseType BaseType = LevelManagerBaseType::Templates;

    void describe(engine::FieldVisitor& visitor) override;
    void onCreate() override;

    // Fills the manager of the chosen kind from the object when it is not set yet.
    void Initialize();

    game::TemplateBasedLevelManager* TemplateBasedLevelManager() const { return _templateBasedLevelManager.get(); }
    game::SceneBasedLevelManager* SceneBasedLevelManager() const { return _sceneBasedLevelManager.get(); }
    LevelManagerBase* Current() const { return _current.get(); }

private:
    LevelManagerBaseType _baseType = LevelManagerBaseType::Templates;
    engine::Handle<game::TemplateBasedLevelManager> _templateBasedLevelManager;
    engine::Handle<game::SceneBasedLevelManager> _sceneBasedLevelManager;
    engine::Handle<LevelManagerBase> _current;
};

}  // namespace game
