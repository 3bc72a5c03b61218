/*
 * Drives a World and its PhysicsSystem frame by frame and checks what game code sees of the
 * simulation: trigger and collision hooks, poses, render poses, a joint and overlap queries. A
 * shared fixture builds scenes from named objects and advances them 0.02 s per frame, which the
 * expected numbers treat as one physics step. Small components record or count the hooks they
 * hear, and the assertions compare those records with object names and step numbers. Moves and
 * layer changes are checked after a further run(), because the physics picks them up at a step.
 */
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes every physics hook it hears as "<hook> <other object>" with the step count.
class Listener : public Component {
public:
    // One hook as it was heard. The Collision is stored by value, so a test can read it long after
    // the hook returned; for trigger hooks it stays default-constructed and carries no meaning.
    struct Heard {
        std::string what;
        std::uint64_t step;
        Collision collision;
    };
    void onTriggerEnter(Collider& other) override { note("trigger enter", other.sceneObject()); }
    void onTriggerStay(Collider& other) override { note("trigger stay", other.sceneObject()); }
    void onTriggerExit(Collider& other) override { note("trigger exit", other.sceneObject()); }
    void onCollisionEnter(const Collision& c) override { note("collision enter", c.sceneObject(), c); }
    void onCollisionStay(const Collision& c) override { note("collision stay", c.sceneObject(), c); }
    void onCollisionExit(const Collision& c) override { note("collision exit", c.sceneObject(), c); }

    // Matches hook and name as one exact string, so objects that share a name are counted
    // together: two balls entering a zone give "trigger enter ball" a count of 2.
    int count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
    // Narrows the count to one step, which lets a test tell two colliders heard in the same step
    // from one collider heard in two steps.
    int countInStep(const std::string& what, std::uint64_t step) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what && h.step == step;
        return n;
    }
    std::vector<Heard> heard;

private:
    // The step count is read while the hook runs, which ties the record to the step that sent it.
    // The listener's world needs a PhysicsSystem for this lookup.
    void note(const std::string& hook, SceneObject& other, const Collision& c = {}) {
        heard.push_back({hook + " " + other.name(), PhysicsSystem::of(world())->physics().stepCount(), c});
    }
};

// Members are destroyed in reverse order, so the physics goes before the world it refers to.
// Unloading in the destructor body removes the scene's objects while both are still alive.
struct SceneFixture : ::testing::Test {
    ~SceneFixture() override { world.unloadAll(); }
    // One frame lasts as long as one step, so run(n) raises the step count by n. Expectations such
    // as "entered + 2" after run(2) depend on this.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) world.runFrame(0.02);
    }
    // The box is 1 high and centred at y = -0.5, which puts its top at y = 0. Resting heights in
    // the tests are therefore half the height of the resting shape. It has no RigidBody and does
    // not move.
    SceneObject& floor() {
        SceneObject& object = world.createObject("floor");
        object.setPosition({0, -0.5f, 0});
        object.addComponent<BoxCollider>().setSize({20, 1, 20});
        return object;
    }
    // A ball drifting along +X at 1 m/s, without gravity or drag.
    SceneObject& driftingBall() {
        // Without gravity and drag the ball covers 1 m/s * 0.02 s = 0.02 m along X in each step,
        // the figure the drawing tests count on.
        physics.physics().setGravity({0, 0, 0});
        SceneObject& ball = world.createObject("ball");
        RigidBody& body = ball.addComponent<RigidBody>();
        ball.addComponent<SphereCollider>();
        body.setDrag(0, 0);
        body.setVelocity({1, 0, 0});
        return ball;
    }
    World world;
    PhysicsSystem physics{world};
};

// A body whose state turns into NaN (an impulse no solver survives) goes back to its last pose and
// stays there, with one error however many steps follow; its neighbour goes on falling.
TEST_F(SceneFixture, ABodyThatIsNoLongerANumberIsFrozenAtItsLastPoseAndLoggedOnce) {
    // Both balls start at the same height, 3 apart, so they fall alike without touching. That
    // makes the broken ball's last height a fair mark for the other: being below it later proves
    // that the neighbour kept falling.
    SceneObject& broken = world.createObject("broken");
    broken.setPosition({0, 5, 0});
    broken.addComponent<SphereCollider>();
    RigidBody& body = broken.addComponent<RigidBody>();
    SceneObject& other = world.createObject("other");
    other.setPosition({3, 5, 0});
    other.addComponent<SphereCollider>();
    other.addComponent<RigidBody>();
    run(3);
    // Taken by value after three good steps, so it differs from the starting pose: a body put back
    // to where it was created would fail the comparison.
    const Vec3 lastGood = broken.position();

    // The capture starts before the NaN goes in and spans ten steps, so an error repeated per step
    // would count 10 instead of 1.
    log::Capture capture;
    body.setVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    run(10);
    EXPECT_EQ(capture.count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.contains(log::Level::Error, "broken: the rigid body's state is not a number"));
    EXPECT_TRUE(body.frozen());
    EXPECT_EQ(broken.position(), lastGood);
    EXPECT_EQ(body.position(), lastGood);
    EXPECT_LT(other.position().y, lastGood.y);
}

// A trigger zone, and a body whose two balls sit on child objects and slide through the zone.
TEST_F(SceneFixture, TriggerHooksReachBothObjectsOncePerColliderPairAndStep) {
    // At 5 m/s the mover advances 0.1 per step, so 60 steps take it from x = -3 to about 3, right
    // through the zone at the origin.
    physics.physics().setGravity({0, 0, 0});
    SceneObject& zone = world.createObject("zone");
    zone.addComponent<BoxCollider>().setTrigger(true);
    Listener& zoneEars = zone.addComponent<Listener>();

    SceneObject& mover = world.createObject("mover");
    mover.setPosition({-3, 0, 0});
    // This listener sits on the body's object while the colliders sit on its children, so what it
    // hears must have been passed up from the balls to the body.
    Listener& moverEars = mover.addComponent<Listener>();
    RigidBody& body = mover.addComponent<RigidBody>();
    body.setDrag(0, 0);
    // The balls are 0.4 apart along the direction of travel, so the front one enters and leaves
    // about four steps before the rear one. In between, both are inside and the zone should hear
    // two stays in a step.
    for (float x : {-0.2f, 0.2f}) {
        SceneObject& ball = world.createObject("ball", &mover);
        ball.setLocalPosition({x, 0, 0});
        ball.addComponent<SphereCollider>().setRadius(0.1f);
    }
    body.setVelocity({5, 0, 0});
    run(60);

    EXPECT_EQ(zoneEars.count("trigger enter ball"), 2);
    EXPECT_EQ(zoneEars.count("trigger exit ball"), 2);
    EXPECT_EQ(moverEars.count("trigger enter zone"), 2) << "the body's object hears its children's colliders";
    EXPECT_EQ(moverEars.count("trigger exit zone"), 2);
    int stepsWithTwo = 0;
    for (std::uint64_t step = 1; step <= physics.physics().stepCount(); ++step) {
        const int stays = zoneEars.countInStep("trigger stay ball", step);
        // One stay per collider pair is the ceiling. A third in the same step would mean that a
        // pair was reported twice.
        EXPECT_LE(stays, 2);
        stepsWithTwo += stays == 2;
    }
    EXPECT_GT(stepsWithTwo, 5);
    EXPECT_EQ(zoneEars.count("trigger stay ball"), moverEars.count("trigger stay zone"));
    EXPECT_GT(mover.position().x, 2.5f) << "the object follows its body";
}

// On its first enter it puts a second listener on its own object.
class Recruiter : public Component {
public:
    void onTriggerEnter(Collider&) override {
        // The check keeps it to one recruit, since the second ball's enter calls this hook again.
        // The component is added while the hooks of a step are being sent out, which is the case
        // under test.
        if (!recruit) recruit = &sceneObject().addComponent<Listener>();
    }
    Listener* recruit = nullptr;
};

// Hearers that come or go, even inside a hook of the same step, hear exactly the events after that.
TEST_F(SceneFixture, ListenersThatComeAndGoWhileAPairTouchesHearTheEventsAfterwards) {
    physics.physics().setGravity({0, 0, 0});
    SceneObject& zone = world.createObject("zone");
    zone.addComponent<BoxCollider>().setTrigger(true);
    Recruiter& recruiter = zone.addComponent<Recruiter>();
    SceneObject& mover = world.createObject("mover");
    mover.setPosition({-3, 0, 0});
    RigidBody& body = mover.addComponent<RigidBody>();
    body.setDrag(0, 0);
    // The balls differ only in z, so they reach the zone in the same step. The first one's hook
    // creates the recruit, and the second one's enter is then still to come.
    for (float z : {-0.2f, 0.2f}) {
        SceneObject& ball = world.createObject("ball", &mover);
        ball.setLocalPosition({0, 0, z});
        ball.addComponent<SphereCollider>().setRadius(0.1f);
    }
    body.setVelocity({5, 0, 0});
    while (!recruiter.recruit && physics.physics().stepCount() < 60) run(1);
    ASSERT_NE(recruiter.recruit, nullptr);
    Listener& recruit = *recruiter.recruit;
    // The step of the entry is the base for the later counts: run(2), run(2) and run(1) end at
    // entered + 5.
    const std::uint64_t entered = physics.physics().stepCount();
    EXPECT_EQ(recruit.count("trigger enter ball"), 1) << "the second ball enters after the first one's hook";

    run(2);
    EXPECT_EQ(recruit.countInStep("trigger stay ball", entered + 2), 2);
    recruit.setEnabled(false);
    run(2);
    // Two balls in each of the two steps before the switch-off make 4 stays; the two steps after
    // it must add none.
    EXPECT_EQ(recruit.count("trigger stay ball"), 4) << "nothing while it is off";
    Listener& moverEars = mover.addComponent<Listener>();
    run(1);
    EXPECT_EQ(moverEars.countInStep("trigger stay zone", entered + 5), 2);
}

// Hears only enters, or only stays, of triggers.
class EnterEars : public Component {
public:
    void onTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};
// Having each component override a single hook lets the next test put stays on one side of a pair
// and enters on the other, so neither side can profit from what the other hears.
class StayEars : public Component {
public:
    void onTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};

// Stays reach a stay hook on either side of a pair, on the collider's object or its body's, whatever
// the other side hears.
TEST_F(SceneFixture, StaysReachAStayHookOnEitherSideOfAPair) {
    physics.physics().setGravity({0, 0, 0});
    // The two rounds swap the roles. The zone hears as the collider's own object, whereas the
    // mover hears as the object of the body that its child's collider belongs to.
    for (const bool zoneHearsStays : {false, true}) {
        SceneObject& zone = world.createObject("zone");
        zone.addComponent<BoxCollider>().setTrigger(true);
        SceneObject& mover = world.createObject("mover");
        mover.setPosition({0, 0, 0.1f});
        // Kinematic, so contacts and forces do not push it and the ball stays inside the zone for
        // all four steps.
        mover.addComponent<RigidBody>().setKinematic(true);
        SceneObject& ball = world.createObject("ball", &mover);
        ball.addComponent<SphereCollider>().setRadius(0.1f);
        SceneObject& staying = zoneHearsStays ? zone : mover;
        SceneObject& entering = zoneHearsStays ? mover : zone;
        const StayEars& stays = staying.addComponent<StayEars>();
        const EnterEars& enters = entering.addComponent<EnterEars>();
        run(4);
        EXPECT_EQ(enters.enters, 1) << "zone hears stays: " << zoneHearsStays;
        // The pair begins to touch in the first of the four steps, which counts as the enter,
        // leaving steps 2, 3 and 4 as stays.
        EXPECT_EQ(stays.stays, 3) << "zone hears stays: " << zoneHearsStays;
        // Both objects go before the next round, or the new ball would also touch the old zone and
        // spoil the counts.
        world.destroyImmediate(zone);
        world.destroyImmediate(mover);
    }
}

// The exit has to come from the deactivation itself, not from the next step: the first count is
// checked before run() is called again. The later steps must not report it a second time, and
// reactivating the crate starts a new touch with its own enter.
TEST_F(SceneFixture, DeactivatingAnObjectInsideSendsTheOtherPartyOneExit) {
    SceneObject& zone = world.createObject("zone");
    zone.addComponent<BoxCollider>().setTrigger(true);
    Listener& zoneEars = zone.addComponent<Listener>();
    SceneObject& crate = world.createObject("crate");
    // A kinematic crate does not fall out of the zone under gravity, so an exit can only stem from
    // the deactivation.
    crate.addComponent<RigidBody>().setKinematic(true);
    crate.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    run(3);
    ASSERT_EQ(zoneEars.count("trigger enter crate"), 1);
    crate.setActive(false);
    EXPECT_EQ(zoneEars.count("trigger exit crate"), 1);
    run(3);
    EXPECT_EQ(zoneEars.count("trigger exit crate"), 1);
    crate.setActive(true);
    run(1);
    EXPECT_EQ(zoneEars.count("trigger enter crate"), 2);
}

// Each side gets its own view of the same contact: the other object's name and body, and a normal
// that points at the receiver. The crate thus sees +Y and the floor sees -Y.
TEST_F(SceneFixture, CollisionRecordsNameTheOtherPartyWithNormalTowardTheReceiver) {
    SceneObject& ground = floor();
    Listener& groundEars = ground.addComponent<Listener>();
    SceneObject& crate = world.createObject("crate");
    // The crate's half height is 0.25, so its underside drops 0.75 before it meets the floor. That
    // gives it the speed checked below, and its centre comes to rest at y = 0.25.
    crate.setPosition({0, 1, 0});
    crate.addComponent<RigidBody>().setMass(2);
    crate.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    Listener& crateEars = crate.addComponent<Listener>();
    run(60);

    ASSERT_EQ(crateEars.count("collision enter floor"), 1);
    ASSERT_EQ(groundEars.count("collision enter crate"), 1);
    EXPECT_EQ(crateEars.count("collision exit floor"), 0);
    // The first record is the enter, since the listener was there before the touch began. If it
    // fell in step 20 of 60, exactly 40 stays would have to follow.
    const std::uint64_t entered = crateEars.heard.front().step;
    EXPECT_EQ(crateEars.count("collision stay floor"), static_cast<int>(physics.physics().stepCount() - entered))
        << "one stay in every step after the enter";
    const Collision& onCrate = crateEars.heard.front().collision;
    EXPECT_NEAR(onCrate.normal.y, 1, 1e-3f);
    EXPECT_GT(onCrate.relativeVelocity.y, 2) << "the floor comes up at the falling crate";
    // The floor is a collider without a RigidBody, so the crate gets no body for the other party.
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    const Collision& onGround = groundEars.heard.front().collision;
    EXPECT_NEAR(onGround.normal.y, -1, 1e-3f);
    EXPECT_EQ(onGround.rigidbody, crate.getComponent<RigidBody>());
    EXPECT_NEAR(crate.position().y, 0.25f, 0.02f);
}

// Contacts are followed only while something listens: a listener that comes late, or comes back,
// hears the touch begin at its first step.
TEST_F(SceneFixture, AListenerThatArrivesOnATouchingPairHearsItEnterAtTheNextStep) {
    // The crate starts with its underside 0.05 above the floor, and 30 steps let it land before
    // anyone listens.
    floor();
    SceneObject& crate = world.createObject("crate");
    crate.setPosition({0, 0.3f, 0});
    crate.addComponent<RigidBody>();
    crate.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    run(30);
    Listener& ears = crate.addComponent<Listener>();
    run(3);
    EXPECT_EQ(ears.count("collision enter floor"), 1);
    // Of the three steps after the listener arrives, the first is reported as the enter and the
    // other two as stays, although the crate touched down long before.
    EXPECT_EQ(ears.count("collision stay floor"), 2);
    ears.setEnabled(false);
    run(3);
    ears.setEnabled(true);
    run(1);
    EXPECT_EQ(ears.count("collision enter floor"), 2);
    EXPECT_EQ(ears.count("collision exit floor"), 0) << "nobody heard the pair while the listener was off";
}

// Setting a pose from code must win over the simulated one, whether it is set on the object itself
// or on an ancestor without a body. The floor reaches to x = 10, so the crate is still supported
// after its move to x = 5.
TEST_F(SceneFixture, CodeThatMovesAnObjectTeleportsItsBodyAndChildren) {
    floor();
    SceneObject& root = world.createObject("root");
    SceneObject& crate = world.createObject("crate", &root);
    crate.setLocalPosition({0, 0.25f, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    crate.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    run(20);
    root.setPosition({5, 0, 0});  // an ancestor moves: the body goes with it
    run(1);
    EXPECT_NEAR(body.position().x, 5, 1e-4f);
    EXPECT_NEAR(crate.position().x, 5, 1e-4f);
    crate.setPosition({5, 3, 0});
    run(1);
    // The tolerance leaves room for the bit of falling that the same step already adds after the
    // move.
    EXPECT_NEAR(body.position().y, 3, 0.05f);
    EXPECT_LT(body.velocity().y, 0) << "and it falls from there";
}

// Adds both counters, so that growth on either the engine's or Bullet's side shows up as a
// difference.
std::size_t allocations() { return allocation_counter::count() + bullet_allocation_counter::count(); }

// A broken rack's parts shrink away while they slide and turn: each part's pose on its body is
// worked out again every step and comes out the same, so the body is refitted, not rebuilt.
TEST_F(SceneFixture, PartsShrinkingOnAMovingBodyAllocateNothing) {
    floor();
    // With neither gravity nor drag the rack floats above the floor, and its motion stays free of
    // contacts while the allocations are counted.
    physics.physics().setGravity({0, 0, 0});
    SceneObject& rack = world.createObject("rack");
    rack.setPosition({0, 1, 0});
    RigidBody& body = rack.addComponent<RigidBody>();
    body.setDrag(0, 0);
    std::array<SceneObject*, 2> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i] = &world.createObject("part", &rack);
        parts[i]->setLocalPosition({i == 0 ? -0.4f : 0.4f, 0.1f, 0.2f});
        parts[i]->setLocalRotation(Quat(Vec3(0.3f, 0.7f * static_cast<float>(i), 0.1f)));
        parts[i]->addComponent<BoxCollider>().setSize({0.3f, 0.2f, 0.5f});
    }
    body.setVelocity({1.5f, 0, -0.5f});
    body.setAngularVelocity({0.4f, 1.1f, 0.2f});
    float scale = 1;
    // The scale is captured by reference, so the second call goes on where the first stopped:
    // about 0.90 after 20 steps and 0.67 after 80.
    const auto shrink = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            scale *= 0.995f;
            for (SceneObject* part : parts) part->setLocalScale(Vec3(scale));
            run(1);
        }
    };
    // These steps are a warm-up, in which buffers can grow to their working size before the count
    // is taken.
    shrink(20);
    const std::size_t before = allocations();
    shrink(60);
    EXPECT_EQ(allocations() - before, 0u);
    // Guards against an empty success, as a body at rest would prove little. At about 1.58 m/s the
    // 80 steps carry it roughly 2.5.
    EXPECT_GT(glm::length(body.position() - Vec3(0, 1, 0)), 1.0f) << "the body moved meanwhile";
}

TEST_F(SceneFixture, DrawingInterpolatesBetweenTheLastTwoSteps) {
    SceneObject& ball = driftingBall();
    run(1);
    const float x = ball.position().x;
    physics.draw(0.5f);
    // Column 3 of the matrix is the translation. Halfway between two steps that lie 0.02 apart is
    // 0.01 behind the newest position.
    EXPECT_NEAR(ball.renderMatrix()[3][0], x - 0.01f, 1e-5f);
    EXPECT_EQ(ball.position().x, x) << "game code still sees the simulated pose";
}

TEST_F(SceneFixture, WhereNothingDrawsTheBodiesGetNoRenderPose) {
    SceneObject& ball = driftingBall();
    physics.setDrawn(false);
    run(2);
    physics.draw(0.5f);
    EXPECT_EQ(ball.renderMatrix()[3][0], ball.position().x) << "no pose between the steps";

    physics.setDrawn(true);
    // No step runs between switching drawing on and this draw, so the previous pose must have been
    // kept up to date while nothing was drawn.
    physics.draw(0.5f);
    EXPECT_NEAR(ball.renderMatrix()[3][0], ball.position().x - 0.01f, 1e-5f) << "drawn again once asked";
}

// The scale doubles the 0.5 box to a side of 1, so a centre at y = 0.5 rests on the floor and the
// body can fall asleep. A sleeping body is the interesting case, because its render pose must
// still follow when code moves it.
TEST_F(SceneFixture, DrawingKeepsTheScaleOnceAndFollowsAMovedSleeper) {
    floor();
    SceneObject& crate = world.createObject("crate");
    crate.setPosition({0, 0.5f, 0});
    crate.setLocalScale({2, 2, 2});
    RigidBody& body = crate.addComponent<RigidBody>();
    crate.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    // Bounded at 200 steps so that a body that never sleeps fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 200 && !body.isSleeping(); ++i) {
        run(1);
        physics.draw(1);
    }
    ASSERT_TRUE(body.isSleeping());
    run(1);
    physics.draw(1);
    // The length of a basis column is the scale along that axis. Applying the scale twice would
    // give 4 here.
    EXPECT_NEAR(glm::length(Vec3(crate.renderMatrix()[0])), 2, 1e-4f) << "the object's scale, once";
    EXPECT_NEAR(crate.renderMatrix()[3][1], crate.position().y, 1e-5f);

    crate.setPosition({3, 0.5f, 0});
    run(1);
    physics.draw(1);
    EXPECT_NEAR(crate.renderMatrix()[3][0], 3, 1e-4f) << "drawn where code put it";
}

// The capsule is 1.4 high and centred at y = 0.7, so it stands upright on the floor. The driven
// joint has to turn it to a heading of 90 degrees without tipping it over; once the drives are
// cleared, a push must bring it down.
TEST_F(SceneFixture, JointComponentHoldsAStandingBodyToItsHeading) {
    floor();
    SceneObject& hips = world.createObject("hips");
    hips.setPosition({0, 0.7f, 0});
    RigidBody& body = hips.addComponent<RigidBody>();
    body.setMass(10);
    // A sleeping body is not simulated, so a calm stretch could otherwise hide what the drive
    // does.
    body.setSleepingAllowed(false);
    hips.addComponent<CapsuleCollider>().setHeight(1.4f);
    hips.getComponent<CapsuleCollider>()->setRadius(0.15f);
    RagdollJoint& joint = hips.addComponent<RagdollJoint>();
    // Adding the component does not build the joint yet, so the drives and the target can still be
    // set first; it is built by the time the run below has ended.
    EXPECT_FALSE(joint.built());
    joint.setXDrive({1e4f, 300, 1e4f});
    joint.setYZDrive({1e4f, 300, 1e4f});
    joint.setTargetRotation(fromEuler({0, 90, 0}));
    run(100);
    EXPECT_TRUE(joint.built());
    EXPECT_NEAR(headingDegrees(hips.rotation()), 90, 3);
    // The Y part of the rotated up vector is the cosine of the tilt: 0.99 allows about 8 degrees,
    // while the 0.5 further down asks for more than 60.
    EXPECT_GT((hips.rotation() * kUp).y, 0.99f);
    joint.setXDrive({});
    joint.setYZDrive({});
    body.setAngularVelocity({2, 0, 0});
    run(150);
    EXPECT_LT((hips.rotation() * kUp).y, 0.5f) << "with its drive at zero the body goes limp";
}

TEST_F(SceneFixture, OverlapQueriesReturnColliderComponents) {
    SceneObject& a = world.createObject("a");
    a.setLayer(3);
    SphereCollider& sphere = a.addComponent<SphereCollider>();
    SceneObject& b = world.createObject("b");
    b.setLayer(4);
    b.addComponent<SphereCollider>();
    std::array<Collider*, 4> found{};
    // Both spheres sit at the origin, so only the layer mask separates them: bit 3 lets in a and
    // leaves out b on layer 4. The query works before a single step has run.
    ASSERT_EQ(physics.overlapSphere({0, 0, 0}, 1, found, 1u << 3), 1);
    EXPECT_EQ(found[0], &sphere);
    b.setLayer(3);  // layer changes reach the physics at the next step
    run(1);
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1, found, 1u << 3), 2);
}

}  // namespace
}  // namespace engine
