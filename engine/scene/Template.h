#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class World;

// Something scene objects are instantiated from: a JSON template from the content folder, or a tree
// built in code. Its instanceId is the stable identity pools key their queues by.
class Template : public Asset {
public:
    // Builds a fresh tree at the given world pose, as a root of the world's active scene or under
    // `parent`; the components' creation and enabling hooks run once the whole tree and its
    // references exist.
    SceneObject* instantiate(World& world, const Vec3& position, const Quat& rotation) const {
        return make(world, nullptr, position, rotation);
    }
    SceneObject* instantiate(SceneObject& parent, const Vec3& position, const Quat& rotation) const {
        return make(parent.world(), &parent, position, rotation);
    }

protected:
    // `parent` is null or an object of `world`.
    virtual SceneObject* make(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const = 0;
};

}  // namespace engine
