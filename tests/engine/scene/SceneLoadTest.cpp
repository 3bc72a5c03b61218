/*
 * Tests how a World replaces, adds and unloads scenes. The fixture installs a builder that creates
 * one object named after the scene, so a test can tell through findObject which scenes are
 * present. loadSceneNow works within the call, while loadScene, loadSceneAsync and unloadScene
 * show their effect only after frames have run.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setSceneBuilder([this](const std::string& name, Scene&) {
            // Returning false reports an unknown scene; nothing has been created by then.
            if (name == "missing") return false;
            world.createObject(name + "-root");
            return true;
        });
    }
    World world;
};

}  // namespace

TEST_F(SceneLoadTest, ReplaceKeepsOnlyMarkedObjects) {
    ASSERT_TRUE(world.loadSceneNow("first"));
    SceneObject& kept = world.createObject("kept");
    SceneObject& child = world.createObject("child", &kept);
    Handle<SceneObject> lost(world.findObject("first-root"));
    world.keepOnSceneLoad(child);  // marks its root
    world.loadScene("second");
    EXPECT_TRUE(lost);  // the change happens at the end of the frame
    world.runFrame(1.0 / 60);
    EXPECT_FALSE(lost);
    EXPECT_NE(world.findObject("kept"), nullptr);
    EXPECT_NE(world.findObject("second-root"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "second");
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressThenAddsTheScene) {
    ASSERT_TRUE(world.loadSceneNow("main"));
    auto load = world.loadSceneAsync("extra");
    EXPECT_FALSE(load->isDone);
    // Two frames are needed: progress stands at 0.5 after the first, and after the second the
    // scene is there beside main, which stays the active one.
    world.runFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(load->progress, 0.5f);
    world.runFrame(1.0 / 60);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_NE(world.findObject("extra-root"), nullptr);
    EXPECT_NE(world.findObject("main-root"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "main");

    world.unloadScene("extra");
    world.runFrame(1.0 / 60);
    EXPECT_EQ(world.findObject("extra-root"), nullptr);
    EXPECT_NE(world.findObject("main-root"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneLeavesTheLoadedOneInPlace) {
    ASSERT_TRUE(world.loadSceneNow("main"));
    EXPECT_FALSE(world.loadSceneNow("missing"));
    EXPECT_NE(world.findObject("main-root"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "main");
    auto load = world.loadSceneAsync("missing");
    // An async load reports failure on the object it returned, and only once frames have run.
    world.runFrame(1.0 / 60);
    world.runFrame(1.0 / 60);
    EXPECT_TRUE(load->failed);
}
