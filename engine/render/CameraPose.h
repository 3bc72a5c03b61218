#pragma once

#include "engine/math/Math.h"

namespace engine {

// Where a perspective camera sits and what it sees. The camera looks along its local +Z with +Y up.
struct CameraPose {
    Vec3 position{0, 0, -10};
    Quat rotation = identityRotation();
    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200;
};

}  // namespace engine
