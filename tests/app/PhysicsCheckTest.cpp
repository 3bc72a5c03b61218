#include "app/PhysicsWatch.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "tests/support/run/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

// A box that drops with no floor under it, and one that rests on a floor.
const char* kScene = R"({"type": "Scene", "objects": [
    {"name": "Floor", "position": [0, -0.25, 0], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]},
    {"name": "Resting", "position": [0, 0.5, 0],
     "components": [{"type": "RigidBody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]}]},
    {"name": "Falling", "position": [10, 0.5, 0],
     "components": [{"type": "RigidBody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]})";

}  // namespace

TEST(PhysicsCheck, ABodyBelowTheFloorIsALoggedErrorNamingItAndOnlyWhenAsked) {
    const std::string folder = scratchFolder("physics-check");
    std::filesystem::create_directories(folder + "/content/scenes");
    writeText(folder + "/content/project.json", R"({"scenes": ["drop"]})");
    writeText(folder + "/content/scenes/drop.json", kScene);
    // The data the game's code loads by name belongs to every content folder the program runs.
    std::filesystem::copy(SHOPRAID_SOURCE_DIR "/content/assets", folder + "/content/assets");
    const std::string common =
        "--headless --seconds 2 --content " + folder + "/content --prefs " + folder + "/prefs.db";

    const ProgramRun checked = ProgramRun::start(common + " --check-physics --report " + folder + "/checked.json");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("'Falling' fell below the floor"), std::string::npos) << checked.output;
    EXPECT_EQ(checked.output.find("'Resting'"), std::string::npos) << checked.output;
    EXPECT_GT(readJson(folder + "/checked.json")["log_errors"].get<int>(), 0);

    const ProgramRun unchecked = ProgramRun::start(common + " --report " + folder + "/unchecked.json");
    EXPECT_EQ(unchecked.status, 0) << unchecked.output;
    EXPECT_EQ(readJson(folder + "/unchecked.json")["log_errors"], 0);
}

// The watch measures each joint between its own two anchors: a joint made anew where its bodies
// stand (disabled and enabled again) holds, one whose body is carried off its anchor is apart.
TEST(PhysicsCheck, AJointIsApartOnlyWhenItsOwnTwoAnchorsAre) {
    engine::World world;
    // Without the joint projection, which would take the pulled limb back within its step.
    engine::PhysicsSettings unprojected;
    unprojected.jointProjectionGap = std::numeric_limits<float>::infinity();
    engine::PhysicsSystem physics{world, unprojected};
    PhysicsWatch watch(world);
    world.addSystem(watch);
    auto limb = [&](const std::string& name, float x) -> engine::SceneObject& {
        engine::SceneObject& parent = world.createObject(name + " parent");
        parent.setPosition({x, 2, 0});
        parent.addComponent<engine::RigidBody>().setKinematic(true);
        parent.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        engine::SceneObject& child = world.createObject(name);
        child.setPosition({x, 1.6f, 0});
        child.addComponent<engine::RigidBody>();
        child.addComponent<engine::BoxCollider>().setSize({0.2f, 0.6f, 0.2f});
        engine::RagdollJoint& joint = child.addComponent<engine::RagdollJoint>();
        joint.setConnectedBody(parent.getComponent<engine::RigidBody>());
        engine::JointSettings settings;
        settings.anchor = {0, 0.3f, 0};
        joint.setSettings(settings);
        return child;
    };
    engine::SceneObject& rebuilt = limb("rebuilt", 0);
    engine::SceneObject& pulled = limb("pulled", 3);
    engine::log::Capture log;
    for (int i = 0; i < 30; ++i) world.runFrame(1.0 / 60);
    ASSERT_TRUE(rebuilt.getComponent<engine::RagdollJoint>()->built());
    EXPECT_EQ(log.count(engine::log::Level::Error), 0u) << "a hanging limb holds";

    rebuilt.getComponent<engine::RagdollJoint>()->setEnabled(false);
    rebuilt.setPosition(rebuilt.position() + engine::Vec3(0.2f, 0, 0));
    for (int i = 0; i < 3; ++i) world.runFrame(1.0 / 60);  // a physics step or two takes the move
    rebuilt.getComponent<engine::RagdollJoint>()->setEnabled(true);
    pulled.setPosition(pulled.position() + engine::Vec3(0.2f, 0, 0));
    for (int i = 0; i < 5; ++i) world.runFrame(1.0 / 60);
    EXPECT_FALSE(log.contains(engine::log::Level::Error, "'rebuilt'"));
    EXPECT_TRUE(log.contains(engine::log::Level::Error, "the joint of 'pulled' is"));

    // The run's summary names the widest joints first.
    log.clear();
    watch.logWidestGaps();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().text.find("widest gap of 'pulled' "), std::string::npos) << log.lines().front().text;
    world.removeSystem(watch);
    world.unloadAll();
}
