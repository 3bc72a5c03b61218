/*
 * Checks a FollowCamera that moves its camera object to an offset from a target and blends towards
 * a show camera while a bool parameter is on. Each test changes the rig or the objects, lets the
 * world run frames of 1/60 second, and then compares the camera's position. The work happens
 * during frames, so a setting shows its effect only after a run.
 */
#include "engine/render/FollowCamera.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FollowCameraTest : public ::testing::Test {
protected:
    // The target at (2, 0, 3) plus the offset (0, 9, -7) gives the resting position (2, 9, -4)
    // that the tests expect.
    void SetUp() override {
        target.setPosition({2, 0, 3});
        show.setPosition({20, 0, 0});
        rig.setTarget(&target);
        rig.setShowCamera(&show);
        rig.setOffset({0, 9, -7});
        rig.setBlendTime(1);
    }

    void run(double seconds) {
        // Rounding matters because the division may come out just below a whole number: 0.1
        // seconds has to be 6 frames, and plain truncation could make it 5.
        for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) world.runFrame(kFrame);
    }

    // The world comes first because the references below are made from it during construction.
    World world;
    SceneObject& target = world.createObject("hero");
    SceneObject& show = world.createObject("show camera");
    SceneObject& camera = world.createObject("camera");
    FollowCamera& rig = camera.addComponent<FollowCamera>();
};

TEST_F(FollowCameraTest, StartsAboveAndBehindTheTargetLookingDownAtIt) {
    run(kFrame);
    expectNear(camera.position(), {2, 9, -4});
    // A look straight at the target would run along (0, -9, 7), about -0.79 in y and 0.61 in z.
    // The limits leave room for aiming somewhat beside it.
    const Vec3 forward = camera.forward();
    EXPECT_GT(forward.z, 0.5f);
    EXPECT_LT(forward.y, -0.5f);
    EXPECT_NEAR(forward.x, 0, 1e-4f);
}

TEST_F(FollowCameraTest, FollowsAMovingTargetSmoothlyOrAtOnce) {
    rig.setSmoothTime(0.2f);
    // One frame puts the camera at its start, so that the smoothing below begins from x = 2 and
    // not from the origin.
    run(kFrame);
    target.setPosition({6, 0, 3});
    run(0.1);
    const float halfway = camera.position().x;
    // The wide limits only ask that the camera has left 2 and not yet reached 6, whatever the
    // curve of the smoothing is.
    EXPECT_GT(halfway, 2.5f);
    EXPECT_LT(halfway, 5.5f);
    run(2);
    expectNear(camera.position(), {6, 9, -4}, 1e-2f);

    rig.setSmoothTime(0);
    target.setPosition({-3, 0, 0});
    // With a smooth time of 0 a single frame has to cover the whole distance.
    run(kFrame);
    expectNear(camera.position(), {-3, 9, -7});
}

TEST_F(FollowCameraTest, ShowParameterBlendsToTheShowCameraAndBackOverTheBlendTime) {
    rig.setSmoothTime(0);
    run(kFrame);
    const Vec3 base = camera.position();
    // The fixture sets an offset only for the target, so (0, 7, -6) is what the rig uses for the
    // show camera by itself. It gives (20, 7, -6).
    const Vec3 showPose = show.position() + Vec3(0, 7, -6);

    rig.setBool(FollowCamera::kShowParameter, true);
    EXPECT_TRUE(rig.getBool("is-show-target"));
    run(0.5);
    EXPECT_NEAR(rig.showWeight(), 0.5f, 0.02f);
    // Halfway between x = 2 and x = 20 is 11. One frame of a linear blend moves 18 / 60 = 0.3, so
    // the tolerance allows for about two frames.
    EXPECT_NEAR(camera.position().x, (base.x + showPose.x) / 2, 0.6f);
    // Together 1.1 seconds, more than the blend time of 1, so the weight must stop at exactly 1.
    run(0.6);
    EXPECT_FLOAT_EQ(rig.showWeight(), 1);
    expectNear(camera.position(), showPose);

    // The show camera is moved by its driver; the rig stays on it.
    show.setPosition({25, 0, 0});
    run(kFrame);
    expectNear(camera.position(), {25, 7, -6});

    rig.setBool("is-show-target", false);
    run(1.1);
    EXPECT_FLOAT_EQ(rig.showWeight(), 0);
    expectNear(camera.position(), base);
}

TEST_F(FollowCameraTest, MisconfigurationIsReportedAndTheCameraStays) {
    log::Capture capture;
    rig.setBool("is-show", true);
    EXPECT_TRUE(capture.contains(log::Level::Warn, "FollowCamera on 'camera': there is no bool parameter 'is-show'"));
    EXPECT_FALSE(rig.getBool(FollowCamera::kShowParameter));

    camera.setPosition({1, 2, 3});
    rig.setTarget(nullptr);
    run(0.1);
    // The first of the two warnings is the one about 'is-show'.
    EXPECT_EQ(capture.count(log::Level::Warn), 2u) << "one warning for the missing target, not one per frame";
    EXPECT_TRUE(capture.contains(log::Level::Warn, "FollowCamera on 'camera': no target to follow"));
    expectNear(camera.position(), {1, 2, 3});

    rig.setTarget(&target);
    rig.setShowCamera(nullptr);
    rig.setBool(FollowCamera::kShowParameter, true);
    run(1.1);
    EXPECT_TRUE(capture.contains(log::Level::Warn, "FollowCamera on 'camera': no show camera to blend to"));
    // Without a show camera the rig keeps following the target. It comes from (1, 2, 3), and the
    // looser tolerance leaves room for what remains of the smoothing.
    expectNear(camera.position(), {2, 9, -4}, 1e-2f);
}

}  // namespace
