/*
 * Steps a character rig built in code and checks what its controller produces: blend weights, clip
 * times and the joints' target rotations. Game values go in through setFloat and setBool, a step
 * advances and blends the clips, and pitchOf reads the result back from a joint. The clips hold
 * constants and straight ramps, so the expected angles can be worked out by hand. Further tests
 * cover parameter ids, parameter storage and what is logged when a graph, a clip or a rig does not
 * fit.
 */
#include "tests/engine/animation/RigFixture.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kMovespeed = AnimationController::parameterId("Movespeed");
constexpr int kMoveAnimSpeed = AnimationController::parameterId("MoveAnimSpeed");

// Idle holds the spine at 10 degrees, walk at 30 and swings the left thigh from 0 to 40 and back in 1 s.
class LocomotionTest : public RigFixture {
protected:
    LocomotionTest() {
        AnimationClip& idle = clip("Idle", 4);
        // A single key holds its pose for the whole clip, so the spine shows the blend weights
        // whatever the clip time is.
        idle.addTrack("Spine1", {{0, pitch(10)}});
        AnimationClip& walk = clip("Walk", 1);
        walk.addTrack("Spine1", {{0, pitch(30)}});
        // The way back needs no third key, because the looping clip runs from its last key to its
        // first: 80 degrees per second up until 0.5 s, and down again until 1 s.
        walk.addTrack("LeftUpLeg", {{0, pitch(0)}, {0.5f, pitch(40)}});
        locomotion = &graph("Locomotion", AnimationGraph::Kind::Blend1D, "Movespeed");
        locomotion->setSpeedParameter("MoveAnimSpeed");
        locomotion->addMotion("Idle", &idle, 0);
        locomotion->addMotion("Walk", &walk, 1);
        // With this factor a step of 0.02 s moves the walk by 0.04 s, unless a test writes another
        // value.
        locomotion->addParameter("MoveAnimSpeed", 2);
    }

    AnimationGraph* locomotion = nullptr;
};

TEST_F(LocomotionTest, MovespeedBlendsIdleIntoWalk) {
    controller->setGraph(locomotion);
    struct Case {
        float movespeed;
        float idleWeight;
        float spine;
    };
    // The spine is 10 * idle weight + 30 * walk weight: at 0.25 that is 7.5 + 7.5 = 15. The rows
    // for -1 and 2 check that values beyond the thresholds 0 and 1 stay on the nearest motion.
    const Case cases[] = {{0, 1, 10}, {0.25f, 0.75f, 15}, {0.5f, 0.5f, 20}, {1, 0, 30}, {-1, 1, 10}, {2, 0, 30}};
    for (const Case& c : cases) {
        controller->setFloat(kMovespeed, c.movespeed);
        steps(1);
        EXPECT_NEAR(controller->motionWeight(0), c.idleWeight, 1e-6f) << "Movespeed " << c.movespeed;
        EXPECT_NEAR(controller->motionWeight(1), 1 - c.idleWeight, 1e-6f) << "Movespeed " << c.movespeed;
        EXPECT_NEAR(pitchOf(joint("Spine1").targetRotation()), c.spine, 1e-3f) << "Movespeed " << c.movespeed;
    }
}

TEST_F(LocomotionTest, EveryRigJointIsWrittenAndJointsWithoutTracksRest) {
    // Neither clip has a track for these two joints, so it takes a write by the controller to
    // bring them from 50 back to rest.
    joint("Head").setTargetRotation(pitch(50));
    joint("Hips").setTargetRotation(pitch(50));
    controller->setGraph(locomotion);
    controller->setFloat(kMovespeed, 1);
    steps(13);
    EXPECT_LT(angleBetween(joint("Head").targetRotation(), identityRotation()), 1e-4f);
    EXPECT_LT(angleBetween(joint("Hips").targetRotation(), identityRotation()), 1e-4f);
    // 13 steps at twice the speed: 0.52 s into the walk, just past the thigh's top.
    EXPECT_NEAR(pitchOf(joint("LeftUpLeg").targetRotation()), 40 - 80 * 0.02f, 1e-2f);
}

TEST_F(LocomotionTest, ClipTimeAdvancesByTheStepTimesTheSpeedFactor) {
    controller->setGraph(locomotion);
    controller->setFloat(kMovespeed, 1);
    controller->setFloat(kMoveAnimSpeed, 1);
    steps(10);
    EXPECT_NEAR(controller->motionTime(1), 0.2f, 1e-5f);
    const float thighAtRateOne = pitchOf(joint("LeftUpLeg").targetRotation());
    steps(10);
    const float thighAtRateOneLater = pitchOf(joint("LeftUpLeg").targetRotation());

    // Again from the start at the factor 2: ten steps cover the ground of twenty.
    controller->setGraph(locomotion);
    // The restart set the clip time back to 0 but kept Movespeed at 1, so the walk still has the
    // full weight. Ten steps of 0.02 s at 2 make 0.4 s, and 80 * 0.4 = 32 degrees.
    controller->setFloat(kMoveAnimSpeed, 2);
    steps(10);
    EXPECT_NEAR(controller->motionTime(1), 0.4f, 1e-5f);
    EXPECT_NEAR(pitchOf(joint("LeftUpLeg").targetRotation()), thighAtRateOneLater, 1e-3f);
    EXPECT_NEAR(thighAtRateOne, 16, 1e-3f);
    EXPECT_NEAR(thighAtRateOneLater, 32, 1e-3f);

    // Time wraps with the looping clip: 40 more steps at 2 = 1.6 s more, 2.0 s in all.
    steps(40);
    EXPECT_NEAR(controller->motionTime(1), 0.0f, 1e-4f);
}

TEST_F(LocomotionTest, GraphValuesFillOnlyParametersNotWrittenBefore) {
    controller->setFloat(kMovespeed, 0.7f);
    controller->setGraph(locomotion);
    EXPECT_FLOAT_EQ(controller->getFloat(kMoveAnimSpeed), 2);
    // The graph has a start value for MoveAnimSpeed alone; this checks that setGraph does not
    // clear what is already stored.
    EXPECT_FLOAT_EQ(controller->getFloat(kMovespeed), 0.7f);

    controller->setFloat(kMoveAnimSpeed, 3);
    controller->setGraph(locomotion);
    EXPECT_FLOAT_EQ(controller->getFloat(kMoveAnimSpeed), 3) << "a restart keeps what the game wrote";
}

TEST_F(LocomotionTest, ThePoseOfAStepIsReadyBeforeOrdinaryComponentsStep) {
    // An ordinary component created before the controller still sees the pose of the step it runs
    // in, because the controller runs earlier in every step.
    struct Copier : Component {
        RigJoint* source = nullptr;
        std::vector<float> copied;
        void onStep() override { copied.push_back(pitchOf(source->targetRotation())); }
    };
    // The fixture's controller is older than the copier would be. Replacing it makes the
    // controller the younger of the two, so creation order cannot explain a pass.
    world.destroyImmediate(*controller);
    Copier& copier = world.createObject("Copier").addComponent<Copier>();
    copier.source = &joint("LeftUpLeg");
    // The member has to be pointed at the new controller, as steps and tests go on using it and
    // the old one is gone.
    controller = &rig->sceneObject().addComponent<AnimationController>();
    controller->setGraph(locomotion);
    controller->setFloat(kMovespeed, 1);
    // If the controller ran after the copier, the copies would lag by a step: 3.2 at step two,
    // where 6.4 is expected.
    steps(3);
    ASSERT_EQ(copier.copied.size(), 3u);
    // The walk swings the thigh at 160 degrees per second at the factor 2.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(copier.copied[i], 160 * 0.02f * static_cast<float>(i + 1), 1e-3f) << "step " << i + 1;
}

TEST(AnimationParameters, IdsAreStableAndFollowTheName) {
    static_assert(AnimationController::parameterId("Movespeed") == AnimationParameters::idOf("Movespeed"));
    const std::string name = std::string("Move") + "speed";
    EXPECT_EQ(AnimationController::parameterId(name), kMovespeed);
    // The lower-case "movespeed" checks that ids depend on case.
    const int ids[] = {kMovespeed, kMoveAnimSpeed, AnimationController::parameterId("is-show-target"),
                       AnimationController::parameterId("movespeed"), AnimationController::parameterId("")};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        for (std::size_t j = i + 1; j < std::size(ids); ++j) EXPECT_NE(ids[i], ids[j]) << i << " and " << j;
    }
    // FNV-1a of "a": the same number on every machine and in every run.
    EXPECT_EQ(static_cast<unsigned>(AnimationParameters::idOf("a")), 0xe40c292cu);
}

TEST_F(RigFixture, ParametersOutsideTheGraphAreStoredAndUnsetOnesReadZero) {
    const int unknown = AnimationController::parameterId("NotInAnyGraph");
    EXPECT_EQ(controller->getFloat(unknown), 0);
    EXPECT_FALSE(controller->getBool(unknown));
    controller->setFloat(unknown, 2.5f);
    EXPECT_EQ(controller->getFloat(unknown), 2.5f);
    // Numbers and bools share one store: a value other than zero reads as true, and setBool writes
    // 1 or 0.
    EXPECT_TRUE(controller->getBool(unknown));
    controller->setBool("is-show-target", true);
    EXPECT_TRUE(controller->getBool(AnimationController::parameterId("is-show-target")));
    EXPECT_EQ(controller->getFloat("is-show-target"), 1);
    controller->setBool("is-show-target", false);
    EXPECT_FALSE(controller->getBool("is-show-target"));
    EXPECT_EQ(controller->getFloat(unknown), 2.5f);
}

TEST_F(RigFixture, MisconfigurationIsLoggedAndNothingPlays) {
    log::Capture capture;
    steps(3);
    // One warning for three steps: a missing graph is reported once, not per step.
    EXPECT_EQ(capture.count(log::Level::Warn), 1u);
    EXPECT_TRUE(capture.contains(log::Level::Warn, "animation controller \"Character\" has no graph"));

    AnimationGraph& broken = graph("Broken", AnimationGraph::Kind::BoolSwitch, "is-show-target");
    broken.addMotion("Only", nullptr);
    // A mark to look for afterwards: a playing graph would overwrite the Head, so 12 degrees
    // surviving two steps shows that the joints were left alone.
    joint("Head").setTargetRotation(pitch(12));
    controller->setGraph(&broken);
    steps(2);
    EXPECT_TRUE(capture.contains(log::Level::Error, "animation graph \"Broken\": a BoolSwitch has two motions"));
    EXPECT_NEAR(pitchOf(joint("Head").targetRotation()), 12, 1e-3f);
    EXPECT_EQ(controller->motionWeight(0), 0);

    AnimationClip& tail = clip("Tail", 1);
    tail.addTrack("Tail", {{0, pitch(5)}});
    tail.addTrack("Head", {{0, pitch(5)}});
    AnimationGraph& wagging = graph("Wagging", AnimationGraph::Kind::Blend1D, "Movespeed");
    // A Blend1D graph may have a single motion, which then gets the full weight, hence the whole 5
    // degrees below.
    wagging.addMotion("Wag", &tail);
    controller->setGraph(&wagging);
    steps(2);
    EXPECT_TRUE(
        capture.contains(log::Level::Warn, "clip \"Tail\" animates \"Tail\", which rig \"Character\" does not have"));
    EXPECT_NEAR(pitchOf(joint("Head").targetRotation()), 5, 1e-3f) << "the joints it has still play";
}

TEST(AnimationRig, MissingJointsAreWarnedAbout) {
    World world;
    log::Capture capture;
    SceneObject& root = world.createObject("Guard");
    world.createObject("Head", &root).addComponent<RigJoint>();
    SceneObject& hips = world.createObject("Hips", &root);
    hips.addComponent<RigJoint>();
    world.createObject("Spine1", &hips).addComponent<RigJoint>();
    // Added last, because the rig looks for its joints as it is added: the warnings are already
    // there on the next line.
    AnimationRig& rig = root.addComponent<AnimationRig>();
    EXPECT_TRUE(capture.contains(log::Level::Warn, "animation rig \"Guard\" has no joint \"LeftUpLeg\""));
    EXPECT_FALSE(capture.contains(log::Level::Warn, "no joint \"Spine1\"")) << "joints may nest";
    // Eleven joint names less the three created here leave eight.
    EXPECT_EQ(capture.count(log::Level::Warn), 8u);
    EXPECT_EQ(rig.findJoint("Spine1"), world.findObject("Spine1")->getComponent<RigJoint>());
    world.unloadAll();
}

}  // namespace
}  // namespace engine
