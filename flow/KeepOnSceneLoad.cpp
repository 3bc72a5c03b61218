/*
 * Asks the world, on creation, to keep this component's object.
 */
#include "flow/KeepOnSceneLoad.h"

#include "engine/scene/World.h"

namespace game {

void KeepOnSceneLoad::onCreate() { world().keepOnSceneLoad(sceneObject()); }

}  // namespace game
