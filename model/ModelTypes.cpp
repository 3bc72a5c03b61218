/*
 * Makes the model's components and assets known to the type registry, and names the two assets it
 * requires.
 */
#include "model/ModelTypes.h"

#include "engine/content/TypeRegistry.h"
#include "model/DefsFacade.h"
#include "model/GameSession.h"
#include "model/PersistentItems.h"
#include "model/PersistentPropertySaver.h"
#include "model/VibrationHandler.h"

namespace game {

void registerModel(engine::TypeRegistry& types) {
    types.addComponent<PersistentPropertySaver>("PersistentPropertySaver");
    types.addComponent<GameSession>("GameSession");
    types.addComponent<VibrationHandler>("VibrationHandler");
    types.addAsset<DefsFacade>("DefsFacade");
    types.addAsset<PersistentItems>("PersistentItems");
    // Assets are required by content name, such as "assets/PersistentItems", not by the type name
    // registered above.
    types.requireAsset<DefsFacade>(DefsFacade::kAssetName);
    types.requireAsset<PersistentItems>(PersistentItems::kAssetName);
}

}  // namespace game
