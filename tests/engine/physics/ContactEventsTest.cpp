/*
 * Checks which contact events a physics world sends, and when, for triggers and for solid
 * contacts. Listeners register with the world and receive enter, stay and exit events, mostly
 * while step() runs, but disabling or destroying a collider sends its exit at once, inside that
 * call. Listeners may therefore be re-entered when they disable colliders themselves, and several
 * tests depend on the resulting order. The last test turns to the layer matrix and judges by where
 * the bodies end up.
 */
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Remembers every event with the step it arrived in.
struct Recorder : ContactListener {
    // Holds the event's collider pointers, which may outlive their colliders; the recorder only
    // compares them and never follows them.
    struct Entry {
        std::uint64_t step;
        ContactEvent event;
    };
    // Registers itself with the world and unregisters on destruction, so the world has to outlive
    // it.
    explicit Recorder(PhysicsWorld& target) : world(target) { world.setContactListener(this); }
    ~Recorder() override { world.setContactListener(nullptr); }
    void onContact(const ContactEvent& event) override { entries.push_back({world.stepCount(), event}); }

    // Matches the pair in either order, so callers needn't know which collider is reported as `a`.
    int count(ContactPhase phase, const PhysicsCollider* a, const PhysicsCollider* b) const {
        int n = 0;
        for (const Entry& e : entries) {
            if (e.event.phase == phase && ((e.event.a == a && e.event.b == b) || (e.event.a == b && e.event.b == a)))
                ++n;
        }
        return n;
    }
    int stays(std::uint64_t step) const {
        int n = 0;
        for (const Entry& e : entries) n += e.step == step && e.event.phase == ContactPhase::Stay;
        return n;
    }

    PhysicsWorld& world;
    std::vector<Entry> entries;
};

// A trigger box at the origin and a body with two balls sliding through it along X.
struct TriggerFixture : ::testing::Test {
    // The box reaches from -1 to 1 and the balls, 0.2 in radius, sit 0.3 to either side of the
    // body's centre. Starting at x = -3, the right ball touches the box after 1.5 units of travel
    // and the left one leaves it after 4.5. Without gravity and damping the speed stays at 5.
    TriggerFixture() {
        world.setGravity({0, 0, 0});
        zone.setTrigger(true);
        body.setDamping(0, 0);
        left.attach(&body, {{-0.3f, 0, 0}});
        right.attach(&body, {{0.3f, 0, 0}});
        body.setVelocity({5, 0, 0});
    }
    PhysicsWorld world;
    PhysicsCollider zone{world, ShapeGeometry::box({1, 1, 1})};
    PhysicsBody body{world, {{-3, 0, 0}}, 1};
    PhysicsCollider left{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider right{world, ShapeGeometry::sphere(0.2f)};
    // Declared last, so it is destroyed first and has unregistered before the colliders and the
    // world go.
    Recorder recorder{world};
};

TEST_F(TriggerFixture, EachColliderEntersStaysEveryStepAndExitsOnce) {
    std::map<std::uint64_t, int> staysPerStep;
    for (int i = 0; i < 60; ++i) world.step();
    for (const PhysicsCollider* ball : {&left, &right}) {
        EXPECT_EQ(recorder.count(ContactPhase::Enter, &zone, ball), 1);
        EXPECT_EQ(recorder.count(ContactPhase::Exit, &zone, ball), 1);
        // Between its enter and its exit the ball stays in every step, once.
        std::uint64_t enter = 0, exit = 0;
        for (const auto& e : recorder.entries) {
            const bool mine = e.event.a == ball || e.event.b == ball;
            if (mine && e.event.phase == ContactPhase::Enter) enter = e.step;
            if (mine && e.event.phase == ContactPhase::Exit) exit = e.step;
        }
        // Requires at least one step between the two events, so that there is a stay to count.
        ASSERT_GT(exit, enter + 1);
        // The enter and exit steps bring no stay of their own: entering at step 10 and leaving at
        // step 14 gives stays at 11, 12 and 13, which is 14 - 10 - 1 = 3.
        EXPECT_EQ(recorder.count(ContactPhase::Stay, &zone, ball), static_cast<int>(exit - enter - 1));
    }
    for (const auto& e : recorder.entries) EXPECT_TRUE(e.event.trigger);
    int stepsWithBoth = 0;
    for (std::uint64_t step = 1; step <= world.stepCount(); ++step) stepsWithBoth += recorder.stays(step) == 2;
    EXPECT_GT(stepsWithBoth, 5) << "two colliders of one body inside give two stays per step";
    EXPECT_NEAR(body.velocity().x, 5, 1e-5f) << "a trigger never pushes";
}

TEST_F(TriggerFixture, DisablingOrDestroyingInsideEndsThePairOnceAndAtOnce) {
    // Puts both balls inside the box at once, so a single step brings both enters.
    body.teleport({{0, 0, 0}});
    world.step();
    ASSERT_EQ(recorder.count(ContactPhase::Enter, &zone, &left), 1);
    body.setVelocity({0, 0, 0});

    // No step runs between this call and the check, so the exit must come from the call itself.
    left.setEnabled(false);
    EXPECT_EQ(recorder.count(ContactPhase::Exit, &zone, &left), 1) << "the exit comes before the collider is gone";
    world.step();
    world.step();
    EXPECT_EQ(recorder.count(ContactPhase::Exit, &zone, &left), 1);
    EXPECT_EQ(recorder.count(ContactPhase::Stay, &zone, &left), 0);
    // The other ball isn't affected by its neighbour's exit and gets one stay for each of the two
    // steps.
    EXPECT_EQ(recorder.count(ContactPhase::Stay, &zone, &right), 2);

    left.setEnabled(true);
    world.step();
    EXPECT_EQ(recorder.count(ContactPhase::Enter, &zone, &left), 2) << "enabled again, it enters anew";

    auto extra = std::make_unique<PhysicsCollider>(world, ShapeGeometry::sphere(0.1f));
    extra->attach(&body, {});
    world.step();
    // Kept only to find the pair among the recorded entries once the collider is destroyed; it
    // must not be dereferenced.
    const PhysicsCollider* gone = extra.get();
    extra.reset();
    EXPECT_EQ(recorder.count(ContactPhase::Exit, &zone, gone), 1);
}

// A listener that switches off the other collider of a pair it hears about.
struct Disabler : ContactListener {
    // Disabling a collider here sends its exit straight back into this method before the outer
    // call returns. The phase check ends that recursion, and `heard` counts the nested calls too.
    void onContact(const ContactEvent& event) override {
        ++heard;
        if (event.phase == ContactPhase::Enter && event.b->enabled() && event.b != keep) event.b->setEnabled(false);
    }
    const PhysicsCollider* keep = nullptr;
    int heard = 0;
};

TEST_F(TriggerFixture, ListenerMayDisableCollidersWhileEventsGoOut) {
    Disabler disabler;
    world.setContactListener(&disabler);
    body.teleport({{0, 0, 0}});
    world.step();
    // zone has the lowest id, so both enters name a ball as b: each ball is switched off,
    // and each disable sends one exit at once.
    EXPECT_FALSE(left.enabled());
    EXPECT_FALSE(right.enabled());
    // Two enters, each with one nested exit. The further step adds nothing, as both pairs are
    // over.
    EXPECT_EQ(disabler.heard, 4);
    world.step();
    EXPECT_EQ(disabler.heard, 4);
}

// A listener that, hearing the exit of one collider's pair, switches off a second collider.
struct ChainDisabler : ContactListener {
    // Records every event whatever its phase, so a stray stay or a repeated exit would show in the
    // size of `exits`. The name is stored before the second collider is disabled; otherwise the
    // nested exit would be listed first.
    void onContact(const ContactEvent& event) override {
        exits.push_back(event.a == first || event.b == first ? "first" : "second");
        if (event.phase == ContactPhase::Exit && (event.a == first || event.b == first)) second->setEnabled(false);
    }
    PhysicsCollider* first = nullptr;
    PhysicsCollider* second = nullptr;
    std::vector<std::string> exits;
};

TEST_F(TriggerFixture, AnExitThatEndsAnotherPairSendsEachExitOnceInTheOrderTheyEnded) {
    body.teleport({{0, 0, 0}});
    body.setVelocity({0, 0, 0});
    // The recorder is still the listener during this step, so the first enters don't reach
    // `chain`.
    world.step();
    ChainDisabler chain;
    chain.first = &left;
    chain.second = &right;
    world.setContactListener(&chain);
    // The second round shows that both pairs, once enabled again, begin and end just as they did
    // the first time. The enters recorded at the end of a round are cleared at the start of the
    // next.
    for (int round = 0; round < 2; ++round) {
        chain.exits.clear();
        left.setEnabled(false);
        EXPECT_EQ(chain.exits, (std::vector<std::string>{"first", "second"})) << "round " << round;
        world.step();
        EXPECT_EQ(chain.exits.size(), 2u) << "no stays and no second exits after they ended";
        left.setEnabled(true);
        right.setEnabled(true);
        world.step();
    }
    // The world keeps a plain pointer to its listener, so `chain` is replaced before it goes out
    // of scope.
    world.setContactListener(&recorder);
}

TEST(SolidContact, FallingBoxEntersOnceThenStaysWithNormalAndRelativeVelocity) {
    PhysicsWorld world;
    Recorder recorder(world);
    PhysicsCollider floor(world, ShapeGeometry::box({5, 0.5f, 5}));
    // The half height of 0.5 around y = -0.5 puts the top of the floor at 0. The box starts with
    // its underside at 0.75 and comes to rest with its centre at its own half height, 0.25.
    floor.attach(nullptr, {{0, -0.5f, 0}});
    PhysicsBody body(world, {{0, 1, 0}}, 1);
    PhysicsCollider box(world, ShapeGeometry::box({0.25f, 0.25f, 0.25f}));
    box.attach(&body, {});
    for (int i = 0; i < 100; ++i) world.step();

    EXPECT_EQ(recorder.count(ContactPhase::Enter, &floor, &box), 1);
    EXPECT_EQ(recorder.count(ContactPhase::Exit, &floor, &box), 0);
    // The enter must be the very first event recorded. With the floor as `a` and the box above it
    // as `b`, a normal from b toward a points down, hence -1.
    const auto& enter = recorder.entries.front().event;
    ASSERT_EQ(enter.phase, ContactPhase::Enter);
    ASSERT_EQ(enter.a, &floor);
    EXPECT_NEAR(enter.normal.y, -1, 1e-3f) << "the normal points from b toward a";
    EXPECT_LT(enter.relativeVelocity.y, -2) << "the box was falling";
    EXPECT_NEAR(enter.point.y, 0, 0.05f);
    EXPECT_GT(recorder.count(ContactPhase::Stay, &floor, &box), 50);
    EXPECT_NEAR(body.pose().position.y, 0.25f, 0.02f);
}

TEST(SolidContact, LayerMatrixLetsChosenLayersPassThroughEachOther) {
    PhysicsWorld world;
    // The floor is never given a layer, so this pair covers it through the default layer, 0.
    world.layers().setCollides(0, 3, false);
    PhysicsCollider floor(world, ShapeGeometry::box({5, 0.5f, 5}));
    floor.attach(nullptr, {{0, -0.5f, 0}});
    PhysicsBody ghost(world, {{0, 1, 0}}, 1);
    PhysicsCollider ghostBox(world, ShapeGeometry::box({0.25f, 0.25f, 0.25f}));
    ghostBox.setLayer(3);
    ghostBox.attach(&ghost, {});
    // The control: its layer 4 still collides with the floor, and starting 2 units to the side
    // keeps it clear of the ghost.
    PhysicsBody solid(world, {{2, 1, 0}}, 1);
    PhysicsCollider solidBox(world, ShapeGeometry::box({0.25f, 0.25f, 0.25f}));
    solidBox.setLayer(4);
    solidBox.attach(&solid, {});
    for (int i = 0; i < 60; ++i) world.step();
    // The floor reaches down to -1, so the ghost's centre has passed right through it.
    EXPECT_LT(ghost.pose().position.y, -1);
    EXPECT_NEAR(solid.pose().position.y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace engine
