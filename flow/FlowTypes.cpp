/*
 * Ties each flow component's class to the string content files name it by, so changing a string
 * here breaks content that uses it.
 */
#include "flow/FlowTypes.h"

#include "engine/content/TypeRegistry.h"
#include "flow/KeepOnSceneLoad.h"
#include "flow/Level.h"
#include "flow/Locator.h"
#include "flow/PlayOnLevelStart.h"

namespace game {

void registerFlow(engine::TypeRegistry& types) {
    types.addComponent<Locator>("Locator");
    types.addComponent<Level>("Level");
    types.addComponent<KeepOnSceneLoad>("KeepOnSceneLoad");
    types.addComponent<PlayOnLevelStart>("PlayOnLevelStart");
}

}  // namespace game
