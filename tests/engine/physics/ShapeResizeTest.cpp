/*
 * Checks that changing a collider's geometry in place gives the same result as building it at the
 * new size, costs no allocations once warmed up, and is noticed by what touches it. The first test
 * compares Bullet's shape data and the body's inertia bit for bit. The other two share a small
 * scene, which one resizes before each step and the other resizes once after everything has
 * settled.
 */
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Both counters matter here, since a shape or body rebuilt on resize could allocate through either
// one.
std::size_t allocations() { return allocation_counter::count() + bullet_allocation_counter::count(); }

// Compares for equality rather than within a tolerance, as a resize must not leave even a rounding
// difference. Only x, y and z are looked at; btVector3's fourth component is left out.
void expectSameVector(const btVector3& a, const btVector3& b, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]) << what << " axis " << i;
}

// A resized shape is the shape built at that size, to the bit: the same seed plays the same game.
void expectSameShape(const btCollisionShape& resized, const btCollisionShape& built) {
    // The casts are unchecked, so both arguments have to be shapes that derive from
    // btConvexInternalShape.
    const auto& a = static_cast<const btConvexInternalShape&>(resized);
    const auto& b = static_cast<const btConvexInternalShape&>(built);
    expectSameVector(a.getImplicitShapeDimensions(), b.getImplicitShapeDimensions(), "dimensions");
    EXPECT_EQ(a.getMargin(), b.getMargin());
    // Taken at the identity transform, the bounds depend on the shape alone and not on where its
    // body is.
    btVector3 lowA, highA, lowB, highB;
    resized.getAabb(btTransform::getIdentity(), lowA, highA);
    built.getAabb(btTransform::getIdentity(), lowB, highB);
    expectSameVector(lowA, lowB, "bounds low");
    expectSameVector(highA, highB, "bounds high");
}

struct ResizeCase {
    ShapeGeometry from;
    ShapeGeometry to;
};

TEST(ShapeResize, AResizedShapeMatchesOneBuiltAtTheNewSize) {
    // Each row keeps the kind of shape and changes only its size. The last capsule ends with a
    // height of 0.5 and a radius of 0.25, which leaves 0.5 - 2 * 0.25 = 0 between the caps.
    const ResizeCase cases[] = {
        {ShapeGeometry::box({0.5f, 0.5f, 0.5f}), ShapeGeometry::box({0.05f, 0.3f, 1.2f})},    // margin shrinks
        {ShapeGeometry::box({0.05f, 0.05f, 0.05f}), ShapeGeometry::box({0.6f, 0.4f, 0.5f})},  // margin grows
        {ShapeGeometry::sphere(0.2f), ShapeGeometry::sphere(0.75f)},
        {ShapeGeometry::capsule(0.2f, 1.0f), ShapeGeometry::capsule(0.35f, 1.6f)},
        {ShapeGeometry::capsule(0.3f, 1.5f), ShapeGeometry::capsule(0.25f, 0.5f)},  // a sphere-like capsule
    };
    for (const ResizeCase& c : cases) {
        PhysicsWorld world;
        PhysicsBody body(world, {}, 2);
        PhysicsCollider resized(world, c.from);
        resized.attach(&body, {});
        // This collider is never attached, so the resize is also checked where there is no body to
        // refit.
        PhysicsCollider loose(world, c.from);
        resized.setGeometry(c.to);
        loose.setGeometry(c.to);
        PhysicsBody builtBody(world, {{5, 0, 0}}, 2);
        PhysicsCollider built(world, c.to);
        built.attach(&builtBody, {});
        SCOPED_TRACE(static_cast<int>(c.to.kind));
        expectSameShape(resized.shape(), built.shape());
        expectSameShape(loose.shape(), built.shape());
        // The inertia is derived from the shape, so this fails if a resize changes the shape but
        // leaves the body's old inertia in place.
        expectSameVector(body.bullet().getLocalInertia(), builtBody.bullet().getLocalInertia(), "body inertia");
    }
}

// A floor and a trigger ball, each a collision object of its own, a box body resting on the floor and
// a body of two boxes beside it, all resized every step.
struct ResizingWorld {
    ResizingWorld() {
        floor.attach(nullptr, {{0, -0.5f, 0}});
        box.attach(&boxBody, {});
        left.attach(&pair, {{-0.3f, 0, 0}});
        right.attach(&pair, {{0.3f, 0, 0}});
        trigger.setTrigger(true);
        trigger.attach(nullptr, {{0, 0.2f, 0}});
    }
    // Alternates between the base size on even steps and 0.02 more on odd ones, so each call is a
    // real change. The left box keeps its size, which leaves the pair with one changing and one
    // constant part.
    void step(int i) {
        const float grow = (i % 2) ? 0.02f : 0.0f;
        floor.setGeometry(ShapeGeometry::box({10, 0.5f + grow, 10}));
        box.setGeometry(ShapeGeometry::box({0.2f + grow, 0.2f + grow, 0.2f + grow}));
        right.setGeometry(ShapeGeometry::box({0.2f + grow, 0.2f, 0.2f}));
        trigger.setGeometry(ShapeGeometry::sphere(0.5f + grow));
        world.step();
    }

    // Must stay the first member: the bodies and colliders below are initialised with it and have
    // to be destroyed before it.
    PhysicsWorld world;
    PhysicsCollider floor{world, ShapeGeometry::box({10, 0.5f, 10})};
    PhysicsBody boxBody{world, {{0, 0.2f, 0}}, 1};
    PhysicsCollider box{world, ShapeGeometry::box({0.2f, 0.2f, 0.2f})};
    PhysicsBody pair{world, {{2, 0.2f, 0}}, 1};
    PhysicsCollider left{world, ShapeGeometry::box({0.2f, 0.2f, 0.2f})};
    PhysicsCollider right{world, ShapeGeometry::box({0.2f, 0.2f, 0.2f})};
    PhysicsCollider trigger{world, ShapeGeometry::sphere(0.5f)};
};

TEST(ShapeResizeSteady, ShapesResizedEveryStepAllocateNothing) {
    ResizingWorld scene;
    // Warm-up, after which the count starts. It ends on the odd step 59, so beginning again at 0
    // keeps the sizes alternating without a repeat.
    for (int i = 0; i < 60; ++i) scene.step(i);
    const std::size_t before = allocations();
    for (int i = 0; i < 120; ++i) scene.step(i);
    EXPECT_EQ(allocations() - before, 0u);
}

TEST(ShapeResizeSteady, WhatTouchesAResizedShapeMeetsItsNewSize) {
    ResizingWorld scene;
    for (int i = 0; i < 150; ++i) scene.world.step();
    ASSERT_TRUE(scene.boxBody.isSleeping()) << "the box rests before the floor rises under it";
    scene.floor.setGeometry(ShapeGeometry::box({10, 0.8f, 10}));  // its top rises from 0 to 0.3
    scene.box.setGeometry(ShapeGeometry::box({0.4f, 0.4f, 0.4f}));
    // The sleeping box has to wake for this: left asleep, it would stay at y = 0.2, deep inside
    // the raised floor.
    for (int i = 0; i < 90; ++i) scene.world.step();
    // The floor's top at 0.3 plus the box's new half height of 0.4 gives 0.7. The pair kept its
    // half height of 0.2 and so ends at 0.5.
    EXPECT_NEAR(scene.boxBody.pose().position.y, 0.7f, 0.02f) << "the grown box stands on the raised floor";
    EXPECT_NEAR(scene.pair.pose().position.y, 0.5f, 0.02f) << "so does the body of two boxes";
}

}  // namespace
}  // namespace engine
