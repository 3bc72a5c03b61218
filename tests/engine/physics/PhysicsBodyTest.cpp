/*
 * Checks how bodies answer to forces, kinematic moves, fast falls, bad arguments and sleep, and
 * that a whole simulation repeats exactly. A test builds a world, attaches colliders to bodies,
 * sets velocities or forces and then steps, reading poses and velocities back in between. The
 * world is declared ahead of its bodies and colliders, so it outlives them. Where no settings are
 * given, the default step of 0.02 s underlies the expected numbers.
 */
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Pairs a mode with the velocity gained in one step. Impulse and Force divide by the mass, while
// Acceleration and Force are scaled by the step time.
struct ForceCase {
    ForceMode mode;
    float expectedChange;  // of velocity x for an argument of 2 on a body of mass 4
};

TEST(PhysicsBody, ForceModesChangeVelocityByTheirRule) {
    // For an argument of 2, mass 4 and a step of 0.02 s the gains are 0.5, 2, 0.04 and 0.01.
    const ForceCase cases[] = {
        {ForceMode::Impulse, 2.0f / 4.0f},
        {ForceMode::VelocityChange, 2.0f},
        {ForceMode::Acceleration, 2.0f * 0.02f},
        {ForceMode::Force, 2.0f / 4.0f * 0.02f},
    };
    for (const ForceCase& c : cases) {
        PhysicsWorld world({0.02f, {0, 0, 0}, 20});
        PhysicsBody body(world, {}, 4);
        PhysicsCollider box(world, ShapeGeometry::box({0.5f, 0.5f, 0.5f}));
        box.attach(&body, {});
        body.setDamping(0, 0);
        // Starting from 1 instead of rest shows that the change is added to the velocity the body
        // already has. Damping is off, or it would eat into the small gains of the last two modes.
        body.setVelocity({1, 0, 0});
        body.addForce({2, 0, 0}, c.mode);
        world.step();
        EXPECT_NEAR(body.velocity().x, 1 + c.expectedChange, 1e-5f) << static_cast<int>(c.mode);
        // A force left in place would add its share again: Force would reach 1.02 here instead of
        // staying at 1.01.
        world.step();
        EXPECT_NEAR(body.velocity().x, 1 + c.expectedChange, 1e-5f) << "a force lasts one step only";
    }
}

TEST(PhysicsBody, TorqueImpulseChangesSpinByInverseInertia) {
    PhysicsWorld world({0.02f, {0, 0, 0}, 20});
    PhysicsBody body(world, {}, 2);
    PhysicsCollider ball(world, ShapeGeometry::sphere(0.5f));
    ball.attach(&body, {});
    body.setDamping(0, 0);
    body.addTorque({0, 1, 0}, ForceMode::Impulse);
    // A solid ball's inertia is 2/5 m r², here 0.4 * 2 * 0.25 = 0.2, so an impulse of 1 gives 5
    // rad/s. It is read without a step, since the impulse takes effect at once.
    const float inertia = 0.4f * 2 * 0.5f * 0.5f;
    EXPECT_NEAR(body.angularVelocity().y, 1 / inertia, 1e-4f);
}

TEST(PhysicsBody, KinematicMoveLandsExactlyWhereAskedAndPushes) {
    PhysicsWorld world;
    PhysicsBody pusher(world, {}, 1);
    pusher.setKinematic(true);
    PhysicsCollider paddle(world, ShapeGeometry::box({0.5f, 0.5f, 0.5f}));
    paddle.attach(&pusher, {});
    PhysicsBody ball(world, {{1.2f, 0, 0}}, 1);
    PhysicsCollider sphere(world, ShapeGeometry::sphere(0.3f));
    sphere.attach(&ball, {});
    world.setGravity({0, 0, 0});

    // The ball's near side is at x = 0.9. Moved to 0.5 and turned by 30 degrees, the paddle
    // reaches to about 1.08 along X, so the two overlap once the move is done.
    const Pose target{{0.5f, 0, 0}, fromEuler({0, 30, 0})};
    pusher.moveKinematic(target);
    world.step();
    EXPECT_NEAR(glm::length(pusher.pose().position - target.position), 0, 1e-6f);
    EXPECT_LT(angleBetween(pusher.pose().rotation, target.rotation), 0.01f);
    // A kinematic body reports the speed its move implies: 0.5 m in 0.02 s is 25 m/s.
    EXPECT_NEAR(pusher.velocity().x, 0.5f / 0.02f, 1e-3f);
    // No new move is asked for before this step. If the pusher coasted on its 25 m/s, it would end
    // at x = 1 instead of 0.5.
    world.step();
    EXPECT_GT(ball.velocity().x, 0.5f) << "the moving kinematic body pushes what is in its way";
    EXPECT_NEAR(pusher.pose().position.x, 0.5f, 1e-6f) << "and stays where it was put";
}

// A can dropped onto a pallet's deck faster than its own size per step: unswept, one step puts it
// above the deck and the next below it.
TEST(PhysicsBody, ASmallFastBodyIsSweptAndStopsOnAThinFloor) {
    PhysicsWorld world;
    PhysicsCollider deck(world, ShapeGeometry::box({2, 0.03f, 2}));
    deck.attach(nullptr, {{0, -0.03f, 0}});
    PhysicsBody can(world, {{0, 1, 0}}, 0.3f);
    PhysicsCollider shape(world, ShapeGeometry::box({0.06f, 0.1f, 0.06f}));
    shape.attach(&can, {});
    // At 0.6 m per step the centre would go from 1 to about 0.4 and then to -0.2. The can is 0.2
    // high and the deck spans -0.06 to 0, so neither end position touches it.
    can.setVelocity({0, -30, 0});
    for (int step = 0; step < 50; ++step) world.step();
    EXPECT_GT(can.pose().position.y, 0) << "it rests on the deck";
}

TEST(PhysicsBody, ColliderOffsetMovesTheCentreOfMassNotThePose) {
    PhysicsWorld world({0.02f, {0, 0, 0}, 20});
    PhysicsBody body(world, {{1, 2, 3}}, 1);
    PhysicsCollider box(world, ShapeGeometry::box({0.1f, 0.5f, 0.1f}));
    box.attach(&body, {{0, -0.5f, 0}});
    EXPECT_NEAR(glm::length(body.pose().position - Vec3(1, 2, 3)), 0, 1e-6f);
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - Vec3(1, 1.5f, 3)), 0, 1e-6f);
    // At 1 rad/s for 0.2 s the body turns by about 0.2 rad. Turning about the pose's origin, 0.5 m
    // above the centre of mass, would shift that centre by about 0.1 m, far more than the
    // tolerance.
    body.setAngularVelocity({0, 0, 1});
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_NEAR(glm::length(body.worldCenterOfMass() - Vec3(1, 1.5f, 3)), 0, 1e-5f)
        << "it spins about its centre of mass";
}

TEST(PhysicsBody, BadArgumentsAreReportedAndRefused) {
    PhysicsWorld world;
    PhysicsBody body(world, {}, 2);
    // A refused mass leaves the old one standing.
    body.setMass(-1);
    EXPECT_EQ(body.mass(), 2);
    // A box with a zero half extent is still created, but with a positive extent in its place.
    PhysicsCollider box(world, ShapeGeometry::box({0, 1, 1}));
    EXPECT_GT(box.geometry().halfExtents.x, 0);
    // Layers are picked by bits of a 32-bit mask, so 40 has no bit, and the collider stays on
    // layer 0.
    box.setLayer(40);
    EXPECT_EQ(box.layer(), 0);
}

// A box at rest on a floor, left until it sleeps.
struct Sleeper {
    Sleeper() {
        floor.attach(nullptr, {{0, -0.5f, 0}});
        box.attach(&body, {});
        // Ends after 400 steps, 8 s, even if the body is still awake, so users of this struct must
        // assert that it sleeps before relying on it.
        for (int i = 0; i < 400 && !body.isSleeping(); ++i) world.step();
    }
    PhysicsWorld world;
    PhysicsCollider floor{world, ShapeGeometry::box({5, 0.5f, 5})};
    PhysicsBody body{world, {{0, 0.25f, 0}}, 1};
    PhysicsCollider box{world, ShapeGeometry::box({0.25f, 0.25f, 0.25f})};
};

TEST(PhysicsBody, ASleeperStaysPutToTheBitAndMovesAgainWhenPushedOrHit) {
    {
        Sleeper rest;
        ASSERT_TRUE(rest.body.isSleeping());
        // The later comparison is exact, so even the smallest drift over 50 steps would fail it.
        const Pose before = rest.body.pose();
        for (int i = 0; i < 50; ++i) rest.world.step();
        EXPECT_TRUE(rest.body.isSleeping());
        EXPECT_EQ(rest.body.pose().position, before.position);
        EXPECT_EQ(rest.body.pose().rotation, before.rotation);

        rest.body.setVelocity({1, 0, 0});
        rest.world.step();
        EXPECT_FALSE(rest.body.isSleeping());
        // 1 m/s for one step of 0.02 s; the margin leaves room for friction.
        EXPECT_NEAR(rest.body.pose().position.x, before.position.x + 0.02f, 0.005f) << "a push moves it at once";
    }
    {
        Sleeper rest;
        ASSERT_TRUE(rest.body.isSleeping());
        // Its underside starts at 0.95 and the sleeper's top is at 0.5, so at 3 m/s and rising the
        // hit comes after about seven steps, well within the 30 below.
        PhysicsBody falling(rest.world, {{0, 1.2f, 0}}, 5);
        PhysicsCollider weight(rest.world, ShapeGeometry::box({0.25f, 0.25f, 0.25f}));
        weight.attach(&falling, {});
        falling.setVelocity({0, -3, 0});
        const float restY = rest.body.pose().position.y;
        // The lowest height is tracked over the run because the box may have been pushed back up
        // by the last step.
        float lowest = restY;
        for (int i = 0; i < 30; ++i) {
            rest.world.step();
            lowest = std::min(lowest, rest.body.pose().position.y);
        }
        EXPECT_FALSE(rest.body.isSleeping()) << "the hit wakes it";
        EXPECT_LT(lowest, restY - 1e-4f) << "and it gives under the weight";
        // The sleeper's top at 0.5 plus the weight's half height of 0.25.
        EXPECT_NEAR(falling.pose().position.y, 0.75f, 0.03f) << "the weight comes to rest on it";
    }
}

TEST(PhysicsWorld, SameInputsGiveTheSameResultToTheLastBit) {
    // A run shares nothing with the one before: it makes its own world, floor and boxes in the
    // same order and returns the final positions.
    auto run = [] {
        PhysicsWorld world;
        PhysicsCollider floor(world, ShapeGeometry::box({10, 0.5f, 10}));
        floor.attach(nullptr, {{0, -0.5f, 0}});
        std::vector<std::unique_ptr<PhysicsBody>> bodies;
        std::vector<std::unique_ptr<PhysicsCollider>> boxes;
        // Shifts and turns grow with i so that the boxes tumble into a pile with many contacts.
        // The last, i = 19, starts at (0.95, 9.05, 0.57), turned by 133 and 209 degrees.
        for (int i = 0; i < 20; ++i) {
            bodies.push_back(std::make_unique<PhysicsBody>(
                world,
                Pose{{0.05f * static_cast<float>(i), 0.5f + 0.45f * static_cast<float>(i),
                      0.03f * static_cast<float>(i)},
                     fromEuler({7.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 0})},
                1));
            boxes.push_back(std::make_unique<PhysicsCollider>(world, ShapeGeometry::box({0.2f, 0.2f, 0.2f})));
            boxes.back()->attach(bodies.back().get(), {});
        }
        for (int i = 0; i < 150; ++i) world.step();
        std::vector<Vec3> positions;
        positions.reserve(bodies.size());
        for (auto& body : bodies) positions.push_back(body->pose().position);
        boxes.clear();
        return positions;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Plain equality on purpose: a tolerance would hide a result that depends on addresses or on
    // leftover state.
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace
}  // namespace engine
