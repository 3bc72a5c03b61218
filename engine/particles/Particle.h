#pragma once

#include "engine/math/Math.h"

namespace engine {

// One live particle: where it is (in its burst's space), how it moves, and how far through its life.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Quat rotation = identityRotation();
    Vec3 angularVelocity{0};  // radians per second about the axis it points along
    float age = 0;
    float lifetime = 1;

    // 0 at birth, 1 at death.
    float lifeFraction() const { return age / lifetime; }
};

}  // namespace engine
