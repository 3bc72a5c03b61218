#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace engine {
namespace {

constexpr float kMaxGap = 0.01f;

PhysicsSettings projectingAt(float maxGap) {
    PhysicsSettings settings;
    settings.jointProjectionGap = maxGap;
    return settings;
}

JointSettings stiff() {
    JointSettings settings;
    settings.twistMotion = JointMotion::Locked;
    settings.swingYMotion = JointMotion::Locked;
    settings.swingZMotion = JointMotion::Locked;
    return settings;
}

// Two 0.5 m links of 1 kg hanging from a kinematic hook at (0, 2, 0), each by a joint at its top
// end, and a static block that can be put into both links' sides.
struct Chain {
    explicit Chain(float maxGap, const JointSettings& settings = stiff()) : world(projectingAt(maxGap)) {
        hook.setKinematic(true);
        hookBox.attach(&hook, {});
        upperBox.attach(&upper, {{0, -0.25f, 0}});
        lowerBox.attach(&lower, {{0, -0.25f, 0}});
        upper.setSleepingAllowed(false);
        lower.setSleepingAllowed(false);
        upperJoint = std::make_unique<PhysicsJoint>(upper, &hook, settings);
        lowerJoint = std::make_unique<PhysicsJoint>(lower, &upper, settings);
    }
    // The block's face `depth` into the links' right sides, from the middle of one to the other's.
    void push(float depth) {
        block = std::make_unique<PhysicsCollider>(world, ShapeGeometry::box({0.5f, 0.25f, 0.5f}));
        block->attach(nullptr, {{0.6f - depth, 1.5f, 0}});
    }
    float upperGap() const { return glm::length(upperJoint->anchorGap()); }
    float lowerGap() const { return glm::length(lowerJoint->anchorGap()); }

    PhysicsWorld world;
    PhysicsBody hook{world, {{0, 2, 0}}, 1};
    PhysicsCollider hookBox{world, ShapeGeometry::box({0.1f, 0.05f, 0.1f})};
    PhysicsBody upper{world, {{0, 2, 0}}, 1};
    PhysicsCollider upperBox{world, ShapeGeometry::box({0.1f, 0.25f, 0.1f})};
    PhysicsBody lower{world, {{0, 1.5f, 0}}, 1};
    PhysicsCollider lowerBox{world, ShapeGeometry::box({0.1f, 0.25f, 0.1f})};
    std::unique_ptr<PhysicsJoint> upperJoint;
    std::unique_ptr<PhysicsJoint> lowerJoint;
    std::unique_ptr<PhysicsCollider> block;
};

constexpr float kOff = std::numeric_limits<float>::infinity();

// A block pushed into two links shoves them off their joints by the depth it went in; the projection takes
// back all but kMaxGap within each step, the lower link measured from where the upper one went back to.
TEST(JointProjection, LinksPushedOffByAnOverlapAreBackWithinTheGapAfterEachStep) {
    Chain free(kOff);
    Chain projected(kMaxGap);
    free.push(0.15f);
    projected.push(0.15f);
    float freeWidest = 0;
    for (int i = 0; i < 25; ++i) {
        free.world.step();
        projected.world.step();
        freeWidest = std::max({freeWidest, free.upperGap(), free.lowerGap()});
        EXPECT_LE(projected.upperGap(), kMaxGap + 1e-5f) << "step " << i;
        EXPECT_LE(projected.lowerGap(), kMaxGap + 1e-5f) << "step " << i;
    }
    EXPECT_GT(freeWidest, 2 * kMaxGap) << "without the projection the push opens the joint";
    EXPECT_EQ(projected.hook.pose().position, Vec3(0, 2, 0)) << "the kinematic root stays";
}

// Under the gap nothing is touched: a swinging chain plays the same steps, to the bit, as one
// without the projection.
TEST(JointProjection, JointsWithinTheGapPlayAsWithoutIt) {
    JointSettings swinging;
    swinging.yzDrive = {3000, 60};
    Chain free(kOff, swinging);
    Chain projected(kMaxGap, swinging);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        const Quat target = fromEuler({0, 0, i < 50 ? 5.0f : -5.0f});
        for (Chain* chain : {&free, &projected}) {
            chain->upperJoint->setTargetRotation(target);
            chain->lowerJoint->setTargetRotation(target);
            chain->world.step();
        }
        widest = std::max({widest, free.upperGap(), free.lowerGap()});
        ASSERT_EQ(projected.lower.pose().position, free.lower.pose().position) << "step " << i;
        ASSERT_EQ(projected.lower.velocity(), free.lower.velocity()) << "step " << i;
    }
    EXPECT_GT(widest, 0.0f);
    EXPECT_LT(widest, kMaxGap);
}

// A kinematic link lands where code moves it, however far from its joint, and the link under it is
// still held to it.
TEST(JointProjection, AKinematicPartStaysWhereCodeMovesIt) {
    Chain chain(kMaxGap);
    chain.upper.setKinematic(true);
    const Pose away{{0.1f, 2, 0}};
    chain.upper.moveKinematic(away);
    chain.world.step();
    EXPECT_EQ(chain.upper.pose().position, away.position);
    EXPECT_NEAR(chain.upperGap(), 0.1f, 1e-5f);
    EXPECT_LE(chain.lowerGap(), kMaxGap + 1e-5f);
}

}  // namespace
}  // namespace engine
