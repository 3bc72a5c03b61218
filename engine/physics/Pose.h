#pragma once

#include "engine/math/Math.h"

#include <algorithm>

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

// Poses worked out again from the scene (a collider's pose on its body, a body's object after its
// parent or scale changed) come out a few float steps off; only a move beyond that counts.
// Rotations compare their parts, q and -q being one turn.
inline bool nearlySame(const Pose& a, const Pose& b) {
    constexpr float kNoise = 1e-5f;
    const float turned = std::min(glm::length(a.rotation - b.rotation), glm::length(a.rotation + b.rotation));
    return glm::length(a.position - b.position) < kNoise && turned < kNoise;
}

}  // namespace engine
