#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>

namespace engine {

// A rod of 1 kg and 1 m hanging from a kinematic hook at (0, 2, 0) by a joint at its top end: the
// smallest world in which a joint's limits and drives show.
struct HangingRod {
    HangingRod(const PhysicsSettings& physics, const JointSettings& settings);

    PhysicsWorld world;
    PhysicsBody hook{world, {{0, 2, 0}}, 1};
    PhysicsCollider hookBox{world, ShapeGeometry::box({0.1f, 0.1f, 0.1f})};
    PhysicsBody rod{world, {{0, 2, 0}}, 1};
    PhysicsCollider rodBox{world, ShapeGeometry::box({0.05f, 0.5f, 0.05f})};
    std::unique_ptr<PhysicsJoint> joint;
};

}  // namespace engine
