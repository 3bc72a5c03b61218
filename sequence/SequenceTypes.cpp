/*
 * Ties the asset and component classes of the level sequence to the names the type registry knows
 * them by.
 */
#include "sequence/SequenceTypes.h"

#include "engine/content/TypeRegistry.h"
#include "sequence/DebugOverlay.h"
#include "sequence/LevelManagerController.h"
#include "sequence/Loader.h"
#include "sequence/MainController.h"
#include "sequence/SceneBasedLevelManager.h"
#include "sequence/ScenesContainer.h"
#include "sequence/TemplateBasedLevelHolder.h"
#include "sequence/TemplateBasedLevelManager.h"
#include "sequence/TemplatesContainer.h"

namespace game {

// The names are strings of their own, so renaming a class leaves its registered name as it was.
// Assets go through addAsset and scene components through addComponent; a new type needs the call
// that fits its base class.
void registerSequence(engine::TypeRegistry& types) {
    types.addAsset<TemplatesContainer>("TemplatesContainer");
    types.addAsset<ScenesContainer>("ScenesContainer");
    types.addComponent<TemplateBasedLevelHolder>("TemplateBasedLevelHolder");
    types.addComponent<TemplateBasedLevelManager>("TemplateBasedLevelManager");
    types.addComponent<SceneBasedLevelManager>("SceneBasedLevelManager");
    types.addComponent<LevelManagerController>("LevelManagerController");
    types.addComponent<MainController>("MainController");
    types.addComponent<Loader>("Loader");
    types.addComponent<DebugOverlay>("DebugOverlay");
}

}  // namespace game
