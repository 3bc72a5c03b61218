/*
 * Compares the penetration depth and direction from TriggerDepthSolver with those of Bullet's
 * GJK/EPA solver for shapes inside a box trigger. Each case places a limb in the box's own frame,
 * moves both into the world with the box's turned pose, and asks both solvers the same question in
 * both orders. Nothing is stepped; the colliders only supply their shapes.
 */
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerDepthSolver.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct Depth {
    btScalar depth;
    btVector3 normal;  // Bullet's normal on B, toward A
};

// Derives depth and normal from the two witness points: pa lies on A and pb on B, so the vector
// between them is the push-out. The simplex is new for each call, so no state passes from one
// solver to the other.
Depth depthOf(btConvexPenetrationDepthSolver& solver, const btConvexShape& a, const btTransform& atA,
              const btConvexShape& b, const btTransform& atB) {
    btVoronoiSimplexSolver simplex;
    btVector3 v(1, 0, 0);
    btVector3 pa;
    btVector3 pb;
    EXPECT_TRUE(solver.calcPenDepth(simplex, &a, &b, atA, atB, v, pa, pb, nullptr));
    const btVector3 along = pb - pa;
    return {along.length(), along.normalized()};
}

struct InsideCase {
    const char* what;
    ShapeGeometry shape;
    Pose inBox;  // in the trigger box's frame
};

// A limb deep inside a turned trigger box, near one face: the push out along that face is Bullet's
// exact answer too, with the box on either side of the pair.
TEST(TriggerDepthSolver, ALimbInsideABoxTriggerGetsTheExactPushOutThroughTheNearestFace) {
    // The nearest face is clear in each case. The ball at x = -0.3 is 0.2 from the face at -0.5,
    // so with its radius of 0.15 it needs a push of 0.35; the next best way out, along z, would
    // take 0.4 + 0.15 = 0.55.
    const InsideCase cases[] = {
        {"upright capsule near the top", ShapeGeometry::capsule(0.1f, 0.6f), {{0.1f, 0.35f, 0}}},
        {"lying capsule near the back",
         ShapeGeometry::capsule(0.08f, 0.5f),
         {{-0.05f, 0, 0.3f}, Quat(Vec3(0, 0, 1.5707964f))}},
        {"ball near a side", ShapeGeometry::sphere(0.15f), {{-0.3f, 0.05f, -0.1f}}},
    };
    PhysicsWorld world;
    PhysicsCollider zone(world, ShapeGeometry::box({0.5f, 0.5f, 0.5f}));
    zone.setTrigger(true);
    // Turned and shifted, so that a solver that took the box's faces to be aligned with the world
    // axes would give wrong answers.
    const Pose boxPose{{1, 0.5f, -2}, Quat(Vec3(0.2f, 0.5f, 0))};
    const btTransform atBox = bulletmath::toBt(boxPose);
    const auto& box = static_cast<const btConvexShape&>(zone.shape());
    TriggerDepthSolver solver;
    btGjkEpaPenetrationDepthSolver exact;
    for (const InsideCase& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsCollider limb(world, c.shape);
        const auto& shape = static_cast<const btConvexShape&>(limb.shape());
        const btTransform atLimb = bulletmath::toBt(boxPose * c.inBox);
        // Swapping the pair turns the expected normal around, since it points from B toward A. An
        // answer that ignored the order would fail one of the two rounds.
        for (const bool boxFirst : {false, true}) {
            const Depth ours =
                boxFirst ? depthOf(solver, box, atBox, shape, atLimb) : depthOf(solver, shape, atLimb, box, atBox);
            const Depth bullet =
                boxFirst ? depthOf(exact, box, atBox, shape, atLimb) : depthOf(exact, shape, atLimb, box, atBox);
            EXPECT_NEAR(ours.depth, bullet.depth, 1e-3f) << (boxFirst ? "box first" : "limb first");
            // A dot product of 0.999 between unit vectors allows about 2.5 degrees between the two
            // directions.
            EXPECT_GT(ours.normal.dot(bullet.normal), 0.999f) << (boxFirst ? "box first" : "limb first");
        }
    }
}

}  // namespace
}  // namespace engine
