#pragma once

#include "engine/math/Math.h"

namespace engine {

// A position and a rotation: where a body or collider stands in the world or in its parent's frame.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation = identityRotation();

    // This pose followed by `local`, which is expressed in this pose's frame.
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose inverse() const {
        const Quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
};

}  // namespace engine
