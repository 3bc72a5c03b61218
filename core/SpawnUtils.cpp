/*
 * Finds the container by name, or creates it, and instantiates the template under it; later calls
 * with that name share the container as long as findObject returns it.
 */
#include "core/SpawnUtils.h"

#include "engine/scene/World.h"

namespace game {

engine::SceneObject* SpawnUtils::Spawn(engine::World& world, const engine::Template& templateObject,
                                       const engine::Vec3& position, const std::string& containerName) {
    engine::SceneObject* container = world.findObject(containerName);
    if (container == nullptr) {
        container = &world.createObject(containerName);
    }
    return templateObject.instantiate(*container, position, engine::identityRotation());
}

}  // namespace game
