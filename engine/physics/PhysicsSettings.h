#pragma once

#include "engine/math/Math.h"

namespace engine {

// The fixed data of a physics world.
struct PhysicsSettings {
    float stepLength = 0.02f;
    Vec3 gravity{0, -9.81f, 0};
    int solverIterations = 20;
    // A joint's locked linear axes win back this share of their separation each step; Bullet's 0.2
    // leaves a standing ragdoll's legs 2 to 3 cm apart under its weight.
    float jointLinearStopErp = 0.8f;
    // The joints' limit rows are solved this many times per step (the drives and contacts keep
    // solverIterations): the later passes only pull the parts back together.
    int jointLimitIterations = 40;
    // A limited axis's stop rows go to the solver only while the part turns within this many radians
    // per second of pushing on a stop; further off they would carry no impulse.
    float jointStopMargin = 5.0f;
    // After each step a jointed part further than this from its parent's anchor (metres) is moved
    // back to it (JointProjection); infinite turns that off.
    float jointProjectionGap = 0.01f;
};

}  // namespace engine
