#pragma once

#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <string>

namespace game {

// Creates template instances inside a named container object, so spawned things stay grouped.
class SpawnUtils {
public:
    static constexpr const char* kDefaultContainerName = "###_SPAWNED_###";

    // Instantiates `templateObject` in `world` at `position` with no rotation under the active object
    // named `containerName`, which is created at the scene root when there is none.
    static engine::SceneObject* Spawn(engine::World& world, const engine::Template& templateObject,
                                      const engine::Vec3& position,
                                      const std::string& containerName = kDefaultContainerName);
};

}  // namespace game
