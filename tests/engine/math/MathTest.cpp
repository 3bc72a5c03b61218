/*
 * Pins down the conventions of the math helpers: the order and direction of Euler rotations,
 * headings in degrees, look rotations and interpolation, along with the seeded random generator.
 * Most checks rotate a known axis and compare the outcome, so they hold whatever the quaternion's
 * sign.
 */
#include "engine/math/Math.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Math, EulerRotatesAxesAsTheWorldConventionSays) {
    struct Case {
        Vec3 euler;
        Vec3 input;
        Vec3 expected;
    };
    // The mixed cases tell the rotation orders apart. With (90, 90, 0) the pitch turns forward to
    // straight down, and the yaw about the vertical axis then leaves it there. Yaw first would
    // give +X, which the pitch about X could not change.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},      // yaw right turns forward to +X
        {{90, 0, 0}, kForward, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, kRight, kUp},           // roll
        {{0, 180, 0}, kForward, {0, 0, -1}},
        // Z first, then X, then Y: (90, 90, 0) sends +Z down then nowhere else.
        {{90, 90, 0}, kForward, {0, -1, 0}},
        {{0, 90, 90}, kRight, kUp},
    };
    for (const Case& c : cases) expectNear(fromEuler(c.euler) * c.input, c.expected);
}

TEST(Math, EulerRoundTripsKnownAngles) {
    const Vec3 angles[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 10}, {0, 0, 90}, {45, 0, 0}};
    for (const Vec3& a : angles) {
        const Vec3 back = toEuler(fromEuler(a));
        // The rotations are compared first, then the angles themselves, so a failure shows whether
        // the rotation is wrong or just described by another triple. The entries 270 and 300 must
        // come back as written, not as -90 and -60.
        EXPECT_LT(angleBetween(fromEuler(back), fromEuler(a)), 0.01f);
        expectNear(back, a, 0.01f);
    }
}

TEST(Math, LookRotationFacesTheDirectionAndKeepsUp) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {-3, 0, 2}, {0.2f, 0.5f, 1}};
    for (const Vec3& d : dirs) {
        const Quat q = lookRotation(d);
        expectNear(q * kForward, glm::normalize(d));
        // A right axis with no vertical part means the result has no roll.
        EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f);
    }
    // A zero vector has no direction to normalise, so the identity is returned. For straight up,
    // only the forward axis is checked, as the roll is not determined there.
    EXPECT_EQ(lookRotation(Vec3(0)), identityRotation());
    expectNear(lookRotation(kUp) * kForward, kUp);
}

TEST(Math, HeadingMeasuresYawOfForward) {
    EXPECT_NEAR(headingDegrees(identityRotation()), 0.0f, 1e-4f);
    EXPECT_NEAR(headingDegrees(fromEuler({0, 90, 0})), 90.0f, 1e-3f);
    EXPECT_NEAR(headingDegrees(lookRotation({-1, 0, 0})), 270.0f, 1e-3f);
    EXPECT_NEAR(headingDegrees(lookRotation({0, 0, -1})), 180.0f, 1e-3f);
}

TEST(Math, SlerpClampsAndTakesTheShortArc) {
    const Quat a = fromEuler({0, 0, 0});
    const Quat b = fromEuler({0, 90, 0});
    EXPECT_NEAR(headingDegrees(slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(headingDegrees(slerp(a, b, 2.0f)), 90.0f, 1e-3f);
    // Negating a quaternion leaves its rotation unchanged, so the midpoint must still be 45.
    // Interpolating without flipping the sign would go the long way round and end at 225.
    EXPECT_NEAR(headingDegrees(slerp(a, -b, 0.5f)), 45.0f, 1e-3f);
}

TEST(Random, SameSeedSameSequenceAndShapesHold) {
    random::seed(42);
    const float first = random::range(0.0f, 10.0f);
    random::seed(42);
    EXPECT_EQ(random::range(0.0f, 10.0f), first);
    for (int i = 0; i < 1000; ++i) {
        // Both the float and the integer ranges include the lower bound and exclude the upper, so
        // range(3, 7) yields 3 to 6.
        const float f = random::range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LT(f, 3.0f);
        const int n = random::range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        EXPECT_LE(glm::length(random::insideUnitCircle()), 1.0f);
        EXPECT_NEAR(glm::length(random::onUnitSphere()), 1.0f, 1e-5f);
    }
    // An empty integer range returns its lower bound.
    EXPECT_EQ(random::range(5, 5), 5);
}
