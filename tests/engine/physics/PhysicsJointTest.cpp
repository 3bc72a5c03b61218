/*
 * Checks what joints do to the bodies they hold: drives that turn a part to a target, limits,
 * following a moving parent, switching off collisions inside a joint tree, and release when a body
 * is destroyed. Most tests use one of two rigs, a rod hanging from a hook or a box standing on a
 * floor under a world joint with free linear axes. They set a target or a drive, step the world
 * and then read the joint's rotation or the body's pose. Two contact listeners record whether
 * bodies touch.
 */
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/HangingRod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

// False once a component is NaN or infinite, as a simulation that has blown up would give.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Puts the same drive on the twist axis (x) and on both swing axes (yz), so a target rotation is
// pursued on every axis with equal strength.
JointSettings drivenBy(const JointDrive& drive) {
    JointSettings settings;
    settings.xDrive = drive;
    settings.yzDrive = drive;
    return settings;
}

// The hanging rod, free to turn every way, with `drive` on every axis.
struct Pendulum : HangingRod {
    explicit Pendulum(const JointDrive& drive) : HangingRod({}, drivenBy(drive)) {}
};

TEST(PhysicsJoint, DriveReachesAndHoldsItsTargetAtAnyStiffness) {
    struct Case {
        float spring, damper;
    };
    // Spring and damper pairs from soft to extremely stiff. The stiffest must neither shake nor
    // fly apart, which the checks on spin and finite position cover.
    const Case cases[] = {{2000, 50}, {1e5f, 500}, {1e8f, 1e4f}};
    const Quat target = fromEuler({0, 40, 60});
    for (const Case& c : cases) {
        Pendulum p({c.spring, c.damper});
        p.joint->setTargetRotation(target);
        for (int i = 0; i < 100; ++i) p.world.step();
        EXPECT_LT(angleBetween(p.joint->currentRotation(), target), 2.0f) << "spring " << c.spring;
        // The second hundred steps tell a rod that has settled on the target from one that was
        // just swinging through it.
        for (int i = 0; i < 100; ++i) p.world.step();
        EXPECT_LT(angleBetween(p.joint->currentRotation(), target), 2.0f) << "holds, spring " << c.spring;
        EXPECT_LT(glm::length(p.rod.angularVelocity()), 0.05f) << "spring " << c.spring;
        EXPECT_TRUE(finite(p.rod.pose().position));
        // The rod's pose has its origin at the jointed end, so the position has to stay at the
        // hook's (0, 2, 0) whatever the rotation.
        EXPECT_LT(glm::length(p.rod.pose().position - Vec3(0, 2, 0)), 0.01f) << "the anchor holds";
    }
}

// A kinematic hook carried by code, as a carried ragdoll's hips are: the rod on it keeps up with
// every move, straight or swinging, instead of trailing a step behind.
TEST(PhysicsJoint, APartOnAMovingKinematicBodyKeepsUpWithIt) {
    struct Case {
        const char* path;
        Vec3 (*at)(float t);
    };
    // The paths give (0, 2, 0) at t = 0, where the hook starts, so the first move is no larger
    // than the path's own speed makes it. The hop peaks at t = 0.15: 13.3 * 0.15 * 0.5 is about 1
    // m.
    const Case cases[] = {
        {"a walk at 5 m/s",
         [](float t) {
             return Vec3{5 * t, 2, 0};
         }},
        {"a hop of 1 m in 0.3 s",
         [](float t) {
             return Vec3{6 * t, 2 + 13.3f * t * (1 - t / 0.3f), 0};
         }},
        {"a circle of 1 m at 6 m/s",
         [](float t) {
             return Vec3{std::cos(6 * t) - 1, 2, std::sin(6 * t)};
         }},
    };
    for (const Case& c : cases) {
        Pendulum p({2000, 50});
        float widest = 0;
        // Fifteen steps of 0.02 s cover 0.3 s, the full length of the hop. The widest gap over the
        // run is kept, since a lag could show in one step and close again by the last.
        for (int i = 1; i <= 15; ++i) {
            p.hook.moveKinematic({c.at(0.02f * static_cast<float>(i)), identityRotation()});
            p.world.step();
            widest = std::max(widest, glm::length(p.joint->anchorGap()));
        }
        // A rod one step behind the walk would show a gap of 5 * 0.02 = 0.1 m, ten times what is
        // allowed.
        EXPECT_LT(widest, 0.01f) << c.path;
        EXPECT_NEAR(glm::distance(p.hook.pose().position, c.at(0.3f)), 0, 1e-5f) << c.path << ": the hook lands there";
    }
}

TEST(PhysicsJoint, WeakDriveCannotHoldAgainstGravity) {
    Pendulum p({1e5f, 500, 1.0f});  // at most 1 N m; holding the rod level needs about 4.9
    p.joint->setTargetRotation(fromEuler({0, 0, 90}));
    for (int i = 0; i < 150; ++i) p.world.step();
    // The same spring and damper reach their target in the first test, where no maximum is given,
    // so the cap on torque is what leaves the rod far off here.
    EXPECT_GT(angleBetween(p.joint->currentRotation(), fromEuler({0, 0, 90})), 45.0f);
}

TEST(PhysicsJoint, LimitsStopTheBodyWhereTheDriveWouldTakeIt) {
    PhysicsWorld world;
    PhysicsBody rod(world, {{0, 2, 0}}, 1);
    PhysicsCollider rodBox(world, ShapeGeometry::box({0.05f, 0.5f, 0.05f}));
    rodBox.attach(&rod, {{0, -0.5f, 0}});
    JointSettings settings;
    settings.swingZMotion = JointMotion::Limited;
    settings.swingZ = 30;
    settings.yzDrive = {1e4f, 100};
    // The drive aims 50 degrees past the limit of 30 and is strong enough to lift the rod, so the
    // limit has to win against a steady push. Without it the angle would end near 80.
    settings.targetRotation = fromEuler({0, 0, 80});
    PhysicsJoint joint(rod, nullptr, settings);
    for (int i = 0; i < 100; ++i) world.step();
    const float angle = angleBetween(joint.currentRotation(), identityRotation());
    EXPECT_NEAR(angle, 30, 3);
}

// A standing box of 0.2 x 1.4 x 0.2 on a floor, held by a world joint with free linear axes.
struct Stander {
    // The joint is created while the box stands straight, and the shove comes last, so the upright
    // pose is what the drive returns to.
    explicit Stander(const JointDrive& drive, const Vec3& secondaryAxis = kUp) {
        floor.attach(nullptr, {{0, -0.5f, 0}});
        shape.attach(&body, {});
        // The tests change the target, drive or velocity of a box that has come to rest, so it
        // must not fall asleep in between.
        body.setSleepingAllowed(false);
        JointSettings settings;
        // Leaves position to gravity, the floor and pushes; the joint acts on rotation alone.
        settings.linearFree = true;
        settings.secondaryAxis = secondaryAxis;
        settings.xDrive = drive;
        settings.yzDrive = drive;
        joint = std::make_unique<PhysicsJoint>(body, nullptr, settings);
        body.setAngularVelocity({0, 0, 2});  // a shove to the side
    }
    Vec3 up() const { return body.pose().rotation * kUp; }

    PhysicsWorld world;
    PhysicsCollider floor{world, ShapeGeometry::box({10, 0.5f, 10})};
    PhysicsBody body{world, {{0, 0.7f, 0}}, 10};
    PhysicsCollider shape{world, ShapeGeometry::box({0.1f, 0.7f, 0.1f})};
    std::unique_ptr<PhysicsJoint> joint;
};

TEST(PhysicsJoint, WorldDriveKeepsAFreeBodyUprightAndTurnsItToAHeading) {
    Stander s({1e4f, 300, 1e4f});
    // With the default secondary axis, a target yaw of 90 turns the body to a heading of 90.
    s.joint->setTargetRotation(fromEuler({0, 90, 0}));
    for (int i = 0; i < 150; ++i) s.world.step();
    EXPECT_GT(s.up().y, std::cos(glm::radians(3.0f)));
    EXPECT_NEAR(headingDegrees(s.body.pose().rotation), 90, 3);
    EXPECT_NEAR(s.body.pose().position.y, 0.7f, 0.05f) << "the linear axes stay free: it stands on the floor";
    // 5 m/s for half a second would carry it 2.5 m without friction. The looser bound on tilt
    // below allows for the lean that floor friction causes.
    s.body.addForce({5, 0, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 25; ++i) s.world.step();
    EXPECT_GT(s.body.pose().position.x, 0.5f) << "and it can be pushed along";
    EXPECT_GT(s.up().y, std::cos(glm::radians(10.0f)));
}

TEST(PhysicsJoint, FlippedJointFrameTurnsTheBodyTowardALookRotationWithXNegated) {
    struct Case {
        Vec3 direction;
        float heading;
    };
    // Headings count from +Z toward +X: (1, 0, 0) is 90, and (-1, 0, 1) is 45 short of a full
    // turn, 315.
    const Case cases[] = {{{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 1}, 315}};
    for (const Case& c : cases) {
        Stander s({1e4f, 300, 1e4f}, {0, -1, 0});
        // With the secondary axis pointing down, the joint counts yaw the other way round.
        // Negating x mirrors the look direction to make up for it: for a heading of 90 the look
        // has a yaw of -90, which the flipped frame turns back into +90.
        const Quat look = lookRotation({-c.direction.x, c.direction.y, c.direction.z});
        s.joint->setTargetRotation(fromEuler({0, toEuler(look).y, 0}));
        for (int i = 0; i < 150; ++i) s.world.step();
        // The remainder folds the difference into -180 to 180, so a heading read as -45 counts as
        // equal to 315.
        const float error = std::abs(std::remainder(headingDegrees(s.body.pose().rotation) - c.heading, 360.0f));
        EXPECT_LT(error, 3) << "toward " << c.heading;
        EXPECT_GT(s.up().y, std::cos(glm::radians(3.0f)));
    }
}

TEST(PhysicsJoint, ZeroDriveLetsTheBodyFallOver) {
    Stander s({1e4f, 300, 1e4f});
    for (int i = 0; i < 50; ++i) s.world.step();
    // Makes sure the drive did hold the box first; otherwise a later fall would say nothing about
    // clearing it.
    ASSERT_GT(s.up().y, 0.99f);
    s.joint->setXDrive({});
    s.joint->setYZDrive({});
    // The drive has absorbed the first shove by now, so a second one is needed. The box tips over
    // by itself once it leans past atan(0.1 / 0.7), about 8 degrees.
    s.body.setAngularVelocity({0, 0, 2});
    for (int i = 0; i < 150; ++i) s.world.step();
    EXPECT_LT(s.up().y, std::cos(glm::radians(60.0f)));
}

// Counts events of every phase and pair, so a count of zero means that no contact was reported at
// all.
struct ContactCounter : ContactListener {
    void onContact(const ContactEvent&) override { ++count; }
    int count = 0;
};

TEST(PhysicsJoint, JoinedBodiesDoNotCollideWithEachOther) {
    PhysicsWorld world({0.02f, {0, 0, 0}, 20});
    ContactCounter counter;
    world.setContactListener(&counter);
    PhysicsBody parent(world, {}, 1);
    PhysicsCollider parentBox(world, ShapeGeometry::box({0.3f, 0.3f, 0.3f}));
    parentBox.attach(&parent, {});
    // With half heights of 0.3 and centres 0.4 apart, the boxes overlap by 0.2 from the start.
    // Gravity is off, so a parent that gains speed would have been pushed by its child.
    PhysicsBody child(world, {{0, 0.4f, 0}}, 1);
    PhysicsCollider childBox(world, ShapeGeometry::box({0.3f, 0.3f, 0.3f}));
    childBox.attach(&child, {});
    PhysicsJoint joint(child, &parent, JointSettings{});
    for (int i = 0; i < 20; ++i) world.step();
    EXPECT_EQ(counter.count, 0);
    EXPECT_LT(glm::length(parent.velocity()), 1e-4f);
}

// Counts the enters and exits of one collider pair.
struct PairRecorder : ContactListener {
    void onContact(const ContactEvent& event) override {
        // The pair may be reported in either order, so both are accepted; contacts between other
        // parts are ignored.
        if (!((event.a == a && event.b == b) || (event.a == b && event.b == a))) return;
        if (event.phase == ContactPhase::Enter) ++enters;
        if (event.phase == ContactPhase::Exit) ++exits;
    }
    const PhysicsCollider* a = nullptr;
    const PhysicsCollider* b = nullptr;
    int enters = 0;
    int exits = 0;
};

// Held hips and thigh, and a shin pinned deep in the hips: first to the world, then to the thigh,
// which puts it into the hips' tree, then to the world again.
TEST(PhysicsJoint, PartsOfOneJointTreeNeverCollideWhileTheJointHolds) {
    PhysicsWorld world({0.02f, {0, 0, 0}, 20});
    PairRecorder recorder;  // outlives the parts, which end their contacts as they go
    world.setContactListener(&recorder);
    // Makes a box with its body at `at`. A held part is kinematic, so contacts and joints cannot
    // move it.
    const auto part = [&](const Vec3& at, bool held) {
        auto body = std::make_unique<PhysicsBody>(world, Pose{at}, 1);
        body->setKinematic(held);
        auto box = std::make_unique<PhysicsCollider>(world, ShapeGeometry::box({0.2f, 0.2f, 0.2f}));
        box->attach(body.get(), {});
        return std::make_pair(std::move(body), std::move(box));
    };
    auto [hips, hipsBox] = part({0, 0, 0}, true);
    auto [thigh, thighBox] = part({0, 0.5f, 0}, true);
    // Overlaps the hips deeply, while its top at 0.25 stays below the thigh's underside at 0.3, so
    // its one possible contact is with the hips.
    auto [shin, shinBox] = part({0.05f, 0.05f, 0}, false);
    recorder.a = hipsBox.get();
    recorder.b = shinBox.get();
    PhysicsJoint thighToHips(*thigh, hips.get(), JointSettings{});
    auto pin = std::make_unique<PhysicsJoint>(*shin, nullptr, JointSettings{});
    for (int i = 0; i < 3; ++i) world.step();
    ASSERT_EQ(recorder.enters, 1) << "a shin outside the tree touches the hips";

    // The new joint is built before the assignment destroys the old pin, so both exist for a
    // moment, but no step runs in between. The shin is now tied to the hips through the thigh and
    // not directly, so the filter has to follow the whole tree.
    pin = std::make_unique<PhysicsJoint>(*shin, thigh.get(), JointSettings{});
    for (int i = 0; i < 3; ++i) world.step();
    // Joining the tree ends a contact that was under way, and the listener is told of it with an
    // exit.
    EXPECT_EQ(recorder.exits, 1) << "joined to the tree, the shin leaves the hips alone";
    EXPECT_EQ(recorder.enters, 1);

    pin = std::make_unique<PhysicsJoint>(*shin, nullptr, JointSettings{});
    for (int i = 0; i < 3; ++i) world.step();
    EXPECT_EQ(recorder.enters, 2) << "out of the tree again, it touches them";
}

TEST(PhysicsJoint, DestroyingABodyReleasesItsJoints) {
    PhysicsWorld world;
    auto hook = std::make_unique<PhysicsBody>(world, Pose{{0, 2, 0}}, 1);
    hook->setKinematic(true);
    PhysicsBody rod(world, {{0, 2, 0}}, 1);
    PhysicsCollider rodBox(world, ShapeGeometry::box({0.05f, 0.5f, 0.05f}));
    rodBox.attach(&rod, {{0, -0.5f, 0}});
    PhysicsJoint joint(rod, hook.get(), JointSettings{});
    world.step();
    // The joint object outlives the body it was connected to and must drop its reference. The step
    // before makes sure the joint has been in use by then.
    hook.reset();
    EXPECT_FALSE(joint.connected());
    // Half a second of free fall is about 1.2 m, taking the rod from 2 to roughly 0.8.
    for (int i = 0; i < 25; ++i) world.step();
    EXPECT_LT(rod.pose().position.y, 1.0f) << "the rod falls free";
}

}  // namespace
}  // namespace engine
