#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/HangingRod.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

PhysicsSettings withStopMargin(float margin) {
    PhysicsSettings settings;
    settings.jointStopMargin = margin;
    return settings;
}

JointSettings swingingAboutZ(float stop, float target, const JointDrive& drive) {
    JointSettings limits;
    limits.twistMotion = JointMotion::Locked;
    limits.swingYMotion = JointMotion::Locked;
    limits.swingZMotion = JointMotion::Limited;
    limits.swingZ = stop;
    limits.targetRotation = fromEuler({0, 0, target});
    limits.xDrive = drive;
    limits.yzDrive = drive;
    return limits;
}

// The hanging rod, which may swing only about Z, within +-stop degrees, with a drive toward `target`
// degrees about Z.
struct Swing : HangingRod {
    Swing(const PhysicsSettings& settings, float stop, float target, const JointDrive& drive)
        : HangingRod(settings, swingingAboutZ(stop, target, drive)) {}
    // Rows of the joint's limits beyond the three of the anchor and one for each locked axis.
    int stopRows() {
        btDiscreteDynamicsWorld& bullet = world.bullet();
        int rows = 0;
        for (int i = 0; i < bullet.getNumConstraints(); ++i) {
            btTypedConstraint::btConstraintInfo1 info;
            bullet.getConstraint(i)->getInfo1(&info);
            rows += info.m_numConstraintRows;
        }
        const int driveRows = joint->settings().xDrive.active() ? 3 : 0;
        return rows - driveRows - 5;
    }
    float angle() const { return angleBetween(joint->currentRotation(), identityRotation()); }
};

// Turning toward a stop means turning on in the sense the rod is already turned.
TEST(JointLimitsConstraint, HandsTheSolverTheStopRowsOnlyWhileThePartMayReachAStop) {
    struct Case {
        float angle;   // degrees about Z
        float speed;   // radians per second about Z
        float target;  // of a strong drive, degrees about Z; none when NaN
        bool near;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 0, none, false}, {0, 12, none, true},   {0, -12, none, true},  {57, 0, none, true},   {-57, 0, none, true},
        {20, 7, none, true}, {20, -7, none, false}, {-20, -7, none, true}, {-20, 7, none, false}, {0, 0, 0, false},
        {0, 0, 80, true},    {0, 0, -80, true},     {20, -7, 20, false},
    };
    for (const Case& c : cases) {
        const bool driven = !std::isnan(c.target);
        Swing swing(withStopMargin(1), 60, driven ? c.target : 0, driven ? JointDrive{1e4f, 100} : JointDrive{});
        swing.rod.teleport({{0, 2, 0}, fromEuler({0, 0, c.angle})});
        swing.rod.setAngularVelocity({0, 0, c.speed});
        EXPECT_EQ(swing.stopRows(), c.near ? 2 : 0)
            << "at " << c.angle << " degrees turning " << c.speed << " rad/s, drive toward " << c.target;
    }
}

// A strong drive flings the rod from rest at the centre toward a target far past its 30 degree stop:
// within the first step it would overshoot the stop by 20 degrees were the rows left out until then.
TEST(JointLimitsConstraint, AStopMeetsADrivenPartAsEveryStopRowWould) {
    const JointDrive drive{1e4f, 100};
    Swing everyRow(withStopMargin(std::numeric_limits<float>::infinity()), 30, 80, drive);
    Swing nearRows(PhysicsSettings{}, 30, 80, drive);
    float widest = 0;
    float parted = 0;
    for (int i = 0; i < 50; ++i) {
        everyRow.world.step();
        nearRows.world.step();
        widest = std::max(widest, nearRows.angle());
        parted = std::max(parted, std::abs(nearRows.angle() - everyRow.angle()));
    }
    EXPECT_LT(parted, 1.0f) << "degrees between the two rods";
    EXPECT_LT(widest, 33.0f);
    EXPECT_NEAR(nearRows.angle(), 30, 2);
}

}  // namespace
}  // namespace engine
