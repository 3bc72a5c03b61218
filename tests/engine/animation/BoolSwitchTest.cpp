/*
 * Checks how a controller moves its blend weight between the two motions of a BoolSwitch graph. A
 * test writes the bool, steps the world and reads blendWeight, where 0 is the first motion and 1
 * the second. The motions have no clips and the object has no rig, so the weights are the whole
 * result.
 */
#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleTable.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kShowTarget = AnimationController::parameterId("is-show-target");

// A camera rig: a controller with no animation rig, switching between two states over 0.5 s.
class BoolSwitchTest : public ::testing::Test {
protected:
    BoolSwitchTest() {
        assets.adopt(graph);
        graph.setName("CameraRig");
        graph.setKind(AnimationGraph::Kind::BoolSwitch);
        graph.setParameter("is-show-target");
        graph.setBlendTime(0.5f);
        graph.addMotion("BaseCamera", nullptr);
        graph.addMotion("ShowCamera", nullptr);
        controller = &world.createObject("CameraRig").addComponent<AnimationController>();
    }
    // The members are destroyed after this body, graph before world, so the controller has to go
    // here while its graph still exists.
    ~BoolSwitchTest() override { world.unloadAll(); }

    void steps(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(Time::kFixedDeltaTime);
    }

    World world;
    HandleTable assets;
    AnimationGraph graph;
    AnimationController* controller = nullptr;
};

TEST_F(BoolSwitchTest, WeightReachesOneAfterTheBlendTimeAndComesBack) {
    log::Capture capture;
    controller->setGraph(&graph);
    EXPECT_EQ(controller->blendWeight(), 0);
    controller->setBool(kShowTarget, true);
    // A step moves the weight by 0.02 / 0.5 = 0.04: 12 steps give 0.48, and 25 reach 1.
    steps(12);
    EXPECT_NEAR(controller->blendWeight(), 0.48f, 1e-5f);
    EXPECT_NEAR(controller->motionWeight(0), 0.52f, 1e-5f);
    steps(13);
    EXPECT_FLOAT_EQ(controller->blendWeight(), 1);
    steps(5);
    EXPECT_FLOAT_EQ(controller->blendWeight(), 1) << "it stays on the show state";

    controller->setBool(kShowTarget, false);
    steps(24);
    EXPECT_GT(controller->blendWeight(), 0);
    steps(1);
    EXPECT_NEAR(controller->blendWeight(), 0, 1e-5f);
    // Repeated subtraction can leave a rounding remainder; one more step must land on exactly 0.
    steps(1);
    EXPECT_EQ(controller->blendWeight(), 0);
    EXPECT_EQ(capture.count(log::Level::Warn), 0u) << "a rig without joints and clips is no mistake";
}

TEST_F(BoolSwitchTest, ASwitchBackMidwayReturnsFromWhereItIs) {
    controller->setGraph(&graph);
    controller->setBool(kShowTarget, true);
    steps(10);
    controller->setBool(kShowTarget, false);
    // Ten steps up reach 0.4 and five down leave 0.2.
    steps(5);
    EXPECT_NEAR(controller->blendWeight(), 0.2f, 1e-5f);
    steps(5);
    EXPECT_NEAR(controller->blendWeight(), 0, 1e-5f);
}

TEST_F(BoolSwitchTest, StartsOnTheStateItsParameterNamesAndJumpsWithoutBlendTime) {
    controller->setBool(kShowTarget, true);
    controller->setGraph(&graph);
    EXPECT_EQ(controller->blendWeight(), 1);
    // Works without another setGraph, so the controller has to read the blend time from the graph
    // while it runs.
    graph.setBlendTime(0);
    controller->setBool(kShowTarget, false);
    steps(1);
    EXPECT_EQ(controller->blendWeight(), 0);
}

}  // namespace
}  // namespace engine
