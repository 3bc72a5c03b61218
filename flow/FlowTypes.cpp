#include "flow/FlowTypes.h"

#include "engine/content/TypeRegistry.h"
#include "flow/KeepOnSceneLoad.h"
#include "flow/Level.h"
#include "flow/Locator.h"

namespace game {

void registerFlow(engine::TypeRegistry& types) {
    types.addComponent<Locator>("Locator");
    types.addComponent<Level>("Level");
    types.addComponent<KeepOnSceneLoad>("KeepOnSceneLoad");
}

}  // namespace game
