/*
 * Runs a small world with real physics steps and checks what the relay components on one host
 * object report about the objects that touch it. A Tally subscribes to a relay and counts reports
 * under the other object's name; steps() then advances the world, and the test reads the counts.
 * Trigger relays name the object carrying the collider, collision relays the object carrying the
 * body. Listeners must be attached before the first step, or the enter reports of that step are
 * missed.
 */
#include "core/EnterCollision.h"
#include "core/EnterTrigger.h"
#include "core/ExitCollision.h"
#include "core/ExitTrigger.h"
#include "core/StayCollision.h"
#include "core/StayTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using engine::SceneObject;

namespace {

// Counts what a relay passes on, per name of the other object.
class Tally {
public:
    // The callback holds this Tally by address, so the Tally must stay where it is while the relay
    // can still report. The returned subscription is kept alongside the counts.
    void listen(game::BasePhysicsInteract& relay) {
        _trash.push_back(relay.SubscribeOnInteractObject([this](SceneObject& other) { ++counts[other.name()]; }));
    }
    // Reading a name that was never reported through operator[] inserts it with 0, so the tests
    // can compare absent names directly.
    std::map<std::string, int> counts;

private:
    std::vector<game::DisposablePtr> _trash;
};

class PhysicsRelayTest : public ::testing::Test {
protected:
    // Unloads while both members still exist. Members die in reverse order, physics before world,
    // so without this call components would be torn down after the physics system had gone.
    ~PhysicsRelayTest() override { world.unloadAll(); }
    void steps(int count) {
        // The counts rely on one frame of 0.02 s giving one physics step.
        for (int i = 0; i < count; ++i) world.runFrame(0.02);
    }

    engine::World world;
    engine::PhysicsSystem physics{world};
};

}  // namespace

TEST_F(PhysicsRelayTest, TriggerRelaysReportEachColliderAndStayReportsEveryStep) {
    physics.physics().setGravity({0, 0, 0});
    SceneObject& zone = world.createObject("zone");
    zone.addComponent<engine::BoxCollider>().setTrigger(true);
    Tally enter, stay, exit;
    enter.listen(zone.addComponent<game::EnterTrigger>());
    stay.listen(zone.addComponent<game::StayTrigger>());
    exit.listen(zone.addComponent<game::ExitTrigger>());

    SceneObject& crate = world.createObject("crate");
    crate.addComponent<engine::RigidBody>().setKinematic(true);
    // The spheres span x from -0.3 to -0.1 and from 0.1 to 0.3, two separate colliders under one
    // body.
    for (float x : {-0.2f, 0.2f}) {
        SceneObject& part = world.createObject("part", &crate);
        part.setLocalPosition({x, 0, 0});
        part.addComponent<engine::SphereCollider>().setRadius(0.1f);
    }
    steps(1);
    EXPECT_EQ(enter.counts["part"], 2) << "the object carrying each collider is passed on";
    // Taken as a baseline, so the next check covers exactly five steps: 2 colliders * 5 steps =
    // 10.
    const int afterFirstStep = stay.counts["part"];
    steps(5);
    EXPECT_EQ(stay.counts["part"] - afterFirstStep, 10) << "two colliders inside, five steps";
    EXPECT_EQ(exit.counts["part"], 0);

    crate.setPosition({10, 0, 0});
    steps(2);
    EXPECT_EQ(exit.counts["part"], 2);
    EXPECT_EQ(enter.counts["part"], 2);
}

TEST_F(PhysicsRelayTest, CollisionRelaysPassTheOtherPartysBodyObject) {
    SceneObject& floor = world.createObject("floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. The ball's lowest point
    // starts at 0.6 - 0.5 = 0.1 and has to fall onto it.
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>().setSize({20, 1, 20});
    Tally enter, stay, exit;
    enter.listen(floor.addComponent<game::EnterCollision>());
    stay.listen(floor.addComponent<game::StayCollision>());
    exit.listen(floor.addComponent<game::ExitCollision>());

    SceneObject& ball = world.createObject("ball");
    ball.setPosition({0, 0.6f, 0});
    ball.addComponent<engine::RigidBody>();
    SceneObject& shell = world.createObject("shell", &ball);
    shell.addComponent<engine::SphereCollider>().setRadius(0.5f);
    steps(60);
    EXPECT_EQ(enter.counts["ball"], 1);
    EXPECT_GT(stay.counts["ball"], 10);
    EXPECT_EQ(enter.counts["shell"], 0) << "a contact names the body's object";

    // Ends the contact by deactivation, not by separation; the exit report is expected within the
    // next step.
    ball.setActive(false);
    steps(1);
    EXPECT_EQ(exit.counts["ball"], 1);
}

TEST_F(PhysicsRelayTest, TheLayerFilterAppliesToHostCalls) {
    physics.physics().setGravity({0, 0, 0});
    SceneObject& zone = world.createObject("zone");
    zone.addComponent<engine::BoxCollider>().setTrigger(true);
    auto& relay = zone.addComponent<game::StayTrigger>();
    // Bit 8 alone, 256. Layer 9 has the bit 512, and 256 & 512 is 0, so that object is filtered
    // out.
    relay.SetLayerMask(1 << 8);
    Tally stay;
    stay.listen(relay);

    for (int layer : {8, 9}) {
        SceneObject& thing = world.createObject("layer" + std::to_string(layer));
        thing.setLayer(layer);
        thing.addComponent<engine::RigidBody>().setKinematic(true);
        thing.addComponent<engine::SphereCollider>().setRadius(0.1f);
    }
    steps(3);
    EXPECT_GT(stay.counts["layer8"], 0);
    EXPECT_EQ(stay.counts["layer9"], 0);
}
