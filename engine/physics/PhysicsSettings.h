#pragma once

#include "engine/math/Math.h"

namespace engine {

// The fixed data of a physics world.
struct PhysicsSettings {
    float stepLength = 0.02f;
    Vec3 gravity{0, -9.81f, 0};
    int solverIterations = 20;
};

}  // namespace engine
