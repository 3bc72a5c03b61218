#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Asset.h"

namespace engine {

class SceneObject;

// Something scene objects are instantiated from: a JSON template from the content folder, or a tree
// built in code. Its instanceId is the stable identity pools key their queues by.
class Template : public Asset {
public:
    // Builds a fresh tree under `parent` (the scene root when null) at the given world pose; the
    // components' creation and enabling hooks run once the whole tree and its references exist.
    virtual SceneObject* instantiate(SceneObject* parent, const Vec3& position, const Quat& rotation) const = 0;
};

}  // namespace engine
