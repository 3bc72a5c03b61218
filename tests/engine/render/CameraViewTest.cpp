/*
 * Checks how a CameraView built from a pose and a viewport turns world points into screen
 * positions. Screen x grows to the right and y grows upwards from the bottom left corner, so the
 * centre of the 540 by 960 viewport is (270, 480). Points that are not in front of the camera give
 * no position.
 */
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Vec2 kViewport{540, 960};

CameraView alongZ() { return CameraView(CameraPose{.position = {0, 0, 0}, .fieldOfView = 60}, kViewport); }

TEST(CameraView, LeftHandedWorldMapsRightUpAndForwardAsSeen) {
    const CameraView view = alongZ();
    struct Case {
        Vec3 world;
        Vec2 expected;
    };
    // With a 60 degree field of view, half the visible height at depth 10 is 10 * tan(30°), about
    // 5.77. The aspect is 0.5625, so half the width is about 3.25. Going 5.77 to the right
    // therefore lands at x = 270 + 270 / 0.5625 = 750, past the right edge: points outside the
    // viewport still get a position.
    const float halfHeightAt10 = 10 * std::tan(glm::radians(30.0f));
    const float aspect = kViewport.x / kViewport.y;
    const Case cases[] = {
        {{0, 0, 10}, {270, 480}},                              // straight ahead: the centre
        {{halfHeightAt10, 0, 10}, {270 + 270 / aspect, 480}},  // +X: right of the centre
        {{-halfHeightAt10 * aspect, 0, 10}, {0, 480}},         // the left edge
        {{0, halfHeightAt10, 10}, {270, 960}},                 // +Y: the top edge
        {{0, -halfHeightAt10, 10}, {270, 0}},                  // the bottom edge
    };
    for (const Case& c : cases) {
        const auto screen = view.worldToScreen(c.world);
        ASSERT_TRUE(screen.has_value());
        EXPECT_NEAR(screen->x, c.expected.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(screen->y, c.expected.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
}

TEST(CameraView, PointsBehindTheCameraHaveNoScreenPosition) {
    const CameraView view = alongZ();
    EXPECT_FALSE(view.worldToScreen({0, 0, -5}).has_value());
    // At depth 0 the point lies in the camera's own plane, where the projection would divide by
    // zero.
    EXPECT_FALSE(view.worldToScreen({3, 1, 0}).has_value());
    EXPECT_TRUE(view.worldToScreen({0, 0, 0.2f}).has_value());
}

TEST(CameraView, TurnedCameraFollowsItsRotation) {
    // Turned 90 degrees about Y, the camera looks along +X; +Z is then on its left.
    const CameraView view(CameraPose{.position = {0, 0, 0}, .rotation = fromEuler({0, 90, 0})}, kViewport);
    EXPECT_NEAR(view.forward().x, 1, 1e-5f);
    const auto ahead = view.worldToScreen({10, 0, 0});
    const auto left = view.worldToScreen({10, 0, 2});
    ASSERT_TRUE(ahead && left);
    EXPECT_NEAR(ahead->x, 270, 0.05f);
    EXPECT_LT(left->x, 270);
}

}  // namespace
