/*
 * Places small colliders at known spots and checks which ones sphere and capsule queries return,
 * in what order, and how many. The fixture builds its scene once per test, and no test steps the
 * world, so the answers rest on where the colliders stand at the time of the call. A query fills a
 * caller's buffer and returns the count it wrote, with a layer mask and a trigger flag narrowing
 * the result. The capsule test on its own world adds the ordering by distance.
 */
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

// Static balls on layers 1, 2 and 3, a trigger on layer 1, and a body with a layer-5 child and a
// layer-1 child, all within a metre of the origin; one ball on layer 1 far away.
struct OverlapFixture : ::testing::Test {
    // With a query radius of 0.5 and balls of radius 0.2, a centre 0.5 from the origin is within
    // the reach of 0.7. childOne, at z = 3, stays out of it until the body is moved.
    OverlapFixture() {
        onOne.setLayer(1);
        onTwo.setLayer(2);
        onThree.setLayer(3);
        trigger.setLayer(1);
        trigger.setTrigger(true);
        far.setLayer(1);
        onOne.attach(nullptr, {{0.5f, 0, 0}});
        onTwo.attach(nullptr, {{-0.5f, 0, 0}});
        onThree.attach(nullptr, {{0, 0.5f, 0}});
        trigger.attach(nullptr, {{0, -0.5f, 0}});
        far.attach(nullptr, {{10, 0, 0}});
        body.setKinematic(true);
        childFive.setLayer(5);
        childOne.setLayer(1);
        childFive.attach(&body, {{0, 0, 0.5f}});
        childOne.attach(&body, {{0, 0, 3}});
    }
    // Declared first so that it is built before the colliders that take it and destroyed after
    // them.
    PhysicsWorld world;
    PhysicsCollider onOne{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider onTwo{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider onThree{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider trigger{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider far{world, ShapeGeometry::sphere(0.2f)};
    PhysicsBody body{world, {}, 1};
    PhysicsCollider childFive{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider childOne{world, ShapeGeometry::box({0.2f, 0.2f, 0.2f})};
};

TEST_F(OverlapFixture, SphereQueryRespectsMaskTriggersAndOrder) {
    struct Case {
        std::uint32_t mask;
        bool triggers;
        std::vector<const PhysicsCollider*> expected;
    };
    // Bit n of the mask selects layer n: 1u << 1 with triggers on lists onOne and trigger, while
    // 1u << 7 matches nobody and must give 0. The matching balls are equally far from the centre,
    // so the expected lists follow the order of declaration.
    const Case cases[] = {
        {0xffffffffu, false, {&onOne, &onTwo, &onThree, &childFive}},
        {0xffffffffu, true, {&onOne, &onTwo, &onThree, &trigger, &childFive}},
        {1u << 2, false, {&onTwo}},
        {1u << 1, true, {&onOne, &trigger}},
        {1u << 5, false, {&childFive}},
        {1u << 7, true, {}},
    };
    for (const Case& c : cases) {
        std::array<PhysicsCollider*, 8> buffer{};
        const int n = world.overlapSphere({0, 0, 0}, 0.5f, buffer, c.mask, c.triggers);
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << "mask " << c.mask;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(buffer[i], c.expected[i]) << "mask " << c.mask << " slot " << i;
    }
}

TEST_F(OverlapFixture, QueriesNeverWritePastTheBuffer) {
    // The third slot lies outside the span of two handed to the query and holds &far as a marker.
    // That ball is 10 m away and cannot be a genuine hit, so a changed slot would mean a write
    // past the end.
    std::array<PhysicsCollider*, 3> buffer{nullptr, nullptr, &far};
    const int n = world.overlapSphere({0, 0, 0}, 0.5f, std::span(buffer).first(2));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(buffer[0], &onOne);
    EXPECT_EQ(buffer[1], &onTwo);
    EXPECT_EQ(buffer[2], &far);
    // An empty span is a legal buffer and gives a count of 0, although colliders are in reach.
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 0.5f, std::span<PhysicsCollider*>()), 0);
}

TEST_F(OverlapFixture, CapsuleQueryCoversItsWholeLength) {
    std::array<PhysicsCollider*, 8> buffer{};
    // From the layer-1 ball along X to the far one.
    const int n = world.overlapCapsule({0.5f, 0, 0}, {10, 0, 0}, 0.1f, buffer, 1u << 1);
    // Both ends of the capsule count. The trigger shares layer 1 but lies about 0.71 m from the
    // segment, beyond the reach of 0.1 + 0.2.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(buffer[0], &onOne);
    EXPECT_EQ(buffer[1], &far);
}

TEST(OverlapQuery, ACapsuleListsWhatItTouchesNearestItsStartFirstAndTiesInCreationOrder) {
    PhysicsWorld world;
    // Made far first, near last; the wall crosses the line at x = 2 with its centre off to the side,
    // farther from the start than the far ball.
    PhysicsCollider far{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider wall{world, ShapeGeometry::box({0.1f, 0.2f, 3})};
    PhysicsCollider nearLeft{world, ShapeGeometry::sphere(0.2f)};
    PhysicsCollider nearRight{world, ShapeGeometry::sphere(0.2f)};
    far.attach(nullptr, {{3, 0, 0}});
    // The half depth of 3 around z = 2.9 spans -0.1 to 5.9, so the wall crosses the line. Its
    // centre is about 3.5 m from the start against 3 for the far ball, so sorting by centres would
    // swap the two.
    wall.attach(nullptr, {{2, 0, 2.9f}});
    nearLeft.attach(nullptr, {{1, 0, -0.3f}});
    nearRight.attach(nullptr, {{1, 0, 0.3f}});
    std::array<PhysicsCollider*, 8> buffer{};
    const int n = world.overlapCapsule({0, 0, 0}, {3, 0, 0}, 0.4f, buffer);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(buffer[0], &nearLeft) << "as near as the right one, and made first";
    EXPECT_EQ(buffer[1], &nearRight);
    EXPECT_EQ(buffer[2], &wall) << "where it is touched counts, not its centre";
    EXPECT_EQ(buffer[3], &far);
    // A buffer of three keeps the nearest three.
    buffer.fill(nullptr);
    // The first three made are far, wall and nearLeft, so a query that stopped once the buffer was
    // full would keep the wrong ones.
    EXPECT_EQ(world.overlapCapsule({0, 0, 0}, {3, 0, 0}, 0.4f, std::span(buffer).first(3)), 3);
    EXPECT_EQ(buffer[2], &wall);
    EXPECT_EQ(buffer[3], nullptr);
}

TEST_F(OverlapFixture, QueriesSeeBodiesWhereTheyAreNowAndSkipDisabledColliders) {
    std::array<PhysicsCollider*, 8> buffer{};
    // The child's offset of 3 brings it to the origin without a step in between. The trigger on
    // layer 1 is in reach too, so a count of 2 also shows that triggers are left out by default.
    body.teleport({{0, 0, -3}});
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 0.5f, buffer, 1u << 1), 2) << "childOne moved to the origin";
    onOne.setEnabled(false);
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 0.5f, buffer, 1u << 1), 1);
    EXPECT_EQ(buffer[0], &childOne);
}

}  // namespace
}  // namespace engine
