/*
 * Measures the animation data itself: it loads the game's clips and graphs and compares the motion
 * they hold with bounds in degrees, then plays a small test template through the engine. In the
 * clip tests sample gives a joint's rotation at a time, and forwardSwing, pitchOf or yawOf turn it
 * into a signed angle. Those tests run no frames. The last test instantiates a character and steps
 * the world, so it has to unload that world before its library goes.
 */
#include "engine/animation/AnimationTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/Template.h"
#include "tests/engine/animation/RigFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

const std::filesystem::path kGameContent = std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content";
const std::filesystem::path kTestContent = std::filesystem::path(SHOPRAID_SOURCE_DIR) / "tests/engine/animation/data";

// How far a limb that hangs down at rest swings forward (positive) or back, in degrees.
float forwardSwing(const Quat& q) {
    // The sign is the reverse of pitchOf: a turn of 30 degrees about X carries (0, -1, 0) to (0,
    // -0.87, -0.5), and atan2(-0.5, 0.87) reads that as a swing of -30. A sideways part in x is
    // left out.
    const Vec3 down = q * Vec3(0, -1, 0);
    return glm::degrees(std::atan2(down.z, -down.y));
}

// Turn about Y in degrees, -180 to 180: positive turns the part's front toward its right.
float yawOf(const Quat& q) {
    // A heading of 350 becomes -10, so small turns either way stay near zero and their sign can be
    // compared with a swing's.
    const float heading = headingDegrees(q);
    return heading > 180 ? heading - 360 : heading;
}

// The game's clips and graphs, loaded as the game loads them.
class GameAnimationsTest : public ::testing::Test {
protected:
    // The library is already built with this registry when the body runs, since members are
    // initialised first; the animation types have to be in it before the first load.
    GameAnimationsTest() { registerAnimation(types); }

    const AnimationClip& clip(const std::string& name) { return library.load<AnimationClip>("animations/" + name); }
    // The track index is cast without a check, so the joint must have a track in the clip being
    // measured.
    float swing(const AnimationClip& walk, const char* joint, float time) {
        return forwardSwing(walk.sample(static_cast<std::size_t>(walk.findTrack(joint)), time));
    }

    TypeRegistry types;
    World world;
    ContentLibrary library{world, kGameContent, types};
};

TEST_F(GameAnimationsTest, GraphsNameTheGameParametersAndLoadCleanly) {
    const auto& locomotion = library.load<AnimationGraph>("animations/CharacterLocomotion");
    EXPECT_EQ(locomotion.problem(), "");
    EXPECT_EQ(locomotion.kind(), AnimationGraph::Kind::Blend1D);
    EXPECT_EQ(locomotion.parameter(), "Movespeed");
    EXPECT_EQ(locomotion.speedParameter(), "MoveAnimSpeed");
    ASSERT_EQ(locomotion.motions().size(), 2u);
    // Compares addresses: the graph must refer to the library's own clip, not to a second copy
    // with equal content.
    EXPECT_EQ(locomotion.motions()[0].clip.get(), &clip("Idle"));
    EXPECT_EQ(locomotion.motions()[0].threshold, 0);
    EXPECT_EQ(locomotion.motions()[1].clip.get(), &clip("Walk"));
    EXPECT_EQ(locomotion.motions()[1].threshold, 1);
    ASSERT_EQ(locomotion.parameters().size(), 2u);
    EXPECT_EQ(locomotion.parameters()[1].name, "MoveAnimSpeed");
    EXPECT_EQ(locomotion.parameters()[1].value, 2);

    const auto& camera = library.load<AnimationGraph>("animations/CameraRig");
    EXPECT_EQ(camera.problem(), "");
    EXPECT_EQ(camera.kind(), AnimationGraph::Kind::BoolSwitch);
    EXPECT_EQ(camera.parameter(), "is-show-target");
    EXPECT_GT(camera.blendTime(), 0);
}

TEST_F(GameAnimationsTest, WalkLegsAndArmsRunHalfACycleApart) {
    const AnimationClip& walk = clip("Walk");
    const float half = walk.length() / 2;
    const std::pair<const char*, const char*> pairs[] = {
        {"LeftUpLeg", "RightUpLeg"}, {"LeftLeg", "RightLeg"}, {"LeftUpArm", "RightUpArm"}, {"LeftArm", "RightArm"}};
    for (const auto& [left, right] : pairs) {
        for (int i = 0; i < 50; ++i) {
            const float t = walk.length() * static_cast<float>(i) / 50;
            // From i = 25 on, t + half is at or past the clip's end, so this also relies on the
            // looping clip wrapping its time: at i = 40 the left side is read at 1.3 lengths,
            // which is 0.3 into the cycle.
            EXPECT_NEAR(swing(walk, right, t), swing(walk, left, t + half), 0.5f) << right << " at " << t << " s";
        }
    }
}

TEST_F(GameAnimationsTest, WalkSwingsThighsBendsKneesOnTheForwardSwingAndCountersWithArmsAndSpine) {
    const AnimationClip& walk = clip("Walk");
    EXPECT_TRUE(walk.looping());
    EXPECT_GE(walk.length(), 0.8f);
    EXPECT_LE(walk.length(), 1.0f);

    const int samples = 200;
    float forwardMost = -90, backMost = 90;
    float swingKnee = 0, stanceKnee = 0;
    int swingCount = 0, stanceCount = 0;
    for (int i = 0; i < samples; ++i) {
        const float t = walk.length() * static_cast<float>(i) / samples;
        const float thigh = swing(walk, "LeftUpLeg", t);
        forwardMost = std::max(forwardMost, thigh);
        backMost = std::min(backMost, thigh);
        const float knee = pitchOf(walk.sample(static_cast<std::size_t>(walk.findTrack("LeftLeg")), t));
        EXPECT_GE(knee, 0) << "the knee bends one way only, at " << t << " s";
        // A look 0.01 s ahead tells the direction. The samples lie 4 to 5 ms apart, so the last
        // ones look past the end and need the wrap too. A thigh at a standstill counts as stance.
        if (swing(walk, "LeftUpLeg", t + 0.01f) > thigh) {
            swingKnee += knee;
            ++swingCount;
        } else {
            stanceKnee += knee;
            ++stanceCount;
        }
        // Opposite signs give a negative product. Near zero the arm and the spine need not change
        // sign at the same instant as the thigh, so 10 degrees on either side are left out.
        if (std::abs(thigh) > 10) {
            EXPECT_LT(swing(walk, "LeftUpArm", t) * thigh, 0) << "the left arm swings against its leg at " << t << " s";
            const float spineYaw = yawOf(walk.sample(static_cast<std::size_t>(walk.findTrack("Spine1")), t));
            // Left thigh forward: the right shoulder comes forward, a turn to the left.
            EXPECT_LT(spineYaw * thigh, 0) << "the spine turns against the hips at " << t << " s";
            EXPECT_LE(std::abs(spineYaw), 10);
        }
    }
    EXPECT_GE(forwardMost, 30);
    EXPECT_LE(forwardMost, 35);
    EXPECT_LE(backMost, -30);
    EXPECT_GE(backMost, -35);
    // Guards the divisions below, which have no meaning for a phase without samples.
    ASSERT_GT(swingCount, 0);
    ASSERT_GT(stanceCount, 0);
    EXPECT_GT(swingKnee / static_cast<float>(swingCount), stanceKnee / static_cast<float>(stanceCount) + 20);
}

// The hero's run: a cycle made from a foot path that stands still on the floor while the body passes.
TEST_F(GameAnimationsTest, HeroRunSwingsAroundALeanBendsKneesOnTheForwardSwingAndCountersWithArmsAndSpine) {
    const AnimationClip& walk = clip("HeroRun");
    EXPECT_TRUE(walk.looping());
    EXPECT_GE(walk.length(), 0.8f);
    EXPECT_LE(walk.length(), 1.0f);

    const int samples = 200;
    // Takes a sample index, so that a neighbour is simply i + 1; thighAt(200) falls on the clip's
    // end, where the loop begins again.
    const auto thighAt = [&](int i) {
        return swing(walk, "LeftUpLeg", walk.length() * static_cast<float>(i) / samples);
    };
    // This needs a pass of its own, because the middle of the swing must be known before the
    // second pass can measure the thigh against it.
    float forwardMost = -90, backMost = 90;
    for (int i = 0; i < samples; ++i) {
        forwardMost = std::max(forwardMost, thighAt(i));
        backMost = std::min(backMost, thighAt(i));
    }
    // A run: the thighs swing around a forward lean that makes up for the hips' pitch.
    const float middle = (forwardMost + backMost) / 2;
    // Extremes of 45 and -5, for example, pass with a range of 50 and a middle of 20.
    EXPECT_GE(forwardMost - backMost, 40);
    EXPECT_LE(forwardMost - backMost, 60);
    EXPECT_GE(middle, 10);
    EXPECT_LE(middle, 30);

    float kneeOnForwardSwing = 0, kneeOnBackSwing = 0;
    for (int i = 0; i < samples; ++i) {
        const float t = walk.length() * static_cast<float>(i) / samples;
        // Counted from the middle instead of from hanging straight down: with a middle of 20, a
        // thigh at -5 is 25 degrees back.
        const float thigh = thighAt(i) - middle;
        const float knee = pitchOf(walk.sample(static_cast<std::size_t>(walk.findTrack("LeftLeg")), t));
        EXPECT_GE(knee, 0) << "the knee bends one way only, at " << t << " s";
        // Binds to the peak of the phase this sample belongs to, so the next line updates one of
        // the two. Equal neighbours count as back swing.
        float& deepest = thighAt(i + 1) > thighAt(i) ? kneeOnForwardSwing : kneeOnBackSwing;
        deepest = std::max(deepest, knee);
        // Near the ends of the stride the arm and the shoulders are on the other side.
        if (std::abs(thigh) > 20) {
            EXPECT_LT(swing(walk, "LeftUpArm", t) * thigh, 0) << "the left arm swings against its leg at " << t << " s";
            const float spineYaw = yawOf(walk.sample(static_cast<std::size_t>(walk.findTrack("Spine1")), t));
            // Left thigh forward: the right shoulder comes forward, a turn to the left.
            EXPECT_LT(spineYaw * thigh, 0) << "the spine turns against the hips at " << t << " s";
            EXPECT_LE(std::abs(spineYaw), 10);
        }
    }
    // The foot clears the floor on the way forward: the knee bends deepest then.
    EXPECT_GT(kneeOnForwardSwing, kneeOnBackSwing + 10);
}

TEST_F(GameAnimationsTest, IdleIsASubtleSwayNearTheRestPose) {
    const AnimationClip& idle = clip("Idle");
    EXPECT_EQ(idle.problem(), "");
    EXPECT_TRUE(idle.looping());
    float spineTravel = 0;
    for (std::size_t track = 0; track < idle.tracks().size(); ++track) {
        const std::string& joint = idle.tracks()[track].joint;
        // A joint may rest up to 15 degrees away from the rest pose, but it has to stay within 4
        // degrees of its own first pose.
        const Quat start = idle.sample(track, 0);
        for (int i = 0; i < 60; ++i) {
            const Quat pose = idle.sample(track, idle.length() * static_cast<float>(i) / 60);
            EXPECT_LT(angleBetween(pose, identityRotation()), 15) << joint;
            EXPECT_LT(angleBetween(pose, start), 4) << joint;
            if (joint == "Spine1") spineTravel = std::max(spineTravel, angleBetween(pose, start));
        }
    }
    // Fails as well when the clip has no Spine1 track, since spineTravel then stays 0.
    EXPECT_GT(spineTravel, 1) << "the body breathes";
}

// A character template read by the content loader: rig joints, the rig and a controller with its graph.
TEST(AnimationTemplate, LoadedFieldsPlayLikeCodeBuiltOnes) {
    World world;
    TypeRegistry types;
    registerAnimation(types);
    ContentLibrary library(world, kTestContent, types);
    // Throws ContentError on bad content, so a broken test file shows up here and not as a missing
    // component further down.
    library.validateAll();
    SceneObject* character = library.load<Template>("Character").instantiate(world, Vec3(0), identityRotation());
    ASSERT_NE(character, nullptr);
    auto* rig = character->getComponent<AnimationRig>();
    auto* controller = character->getComponent<AnimationController>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->graph(), nullptr);
    EXPECT_EQ(controller->graph()->name(), "Lean");
    EXPECT_NEAR(pitchOf(rig->findJoint("LeftUpLeg")->targetRotation()), -20, 1e-3f);
    EXPECT_FLOAT_EQ(controller->getFloat("Lean"), 0.5f);

    // Fifty steps of 0.02 s make up the 1 s. The clip is then at 40 * 1 / 2 = 20 degrees, and the
    // weight 0.5 brings the spine to 10.
    for (int i = 0; i < 50; ++i) world.runFrame(Time::kFixedDeltaTime);
    // 1 s into a 40-degree lean over 2 s, half blended with the upright rest pose.
    EXPECT_NEAR(pitchOf(rig->findJoint("Spine1")->targetRotation()), 10, 1e-2f);
    // The -20 from the template is overwritten once the controller plays, as it also writes joints
    // that its clips have no track for.
    EXPECT_LT(angleBetween(rig->findJoint("LeftUpLeg")->targetRotation(), identityRotation()), 1e-3f);
    // The library is declared after the world and so destroyed before it; unloading here removes
    // the character while the graph it plays still exists.
    world.unloadAll();
}

}  // namespace
}  // namespace engine
