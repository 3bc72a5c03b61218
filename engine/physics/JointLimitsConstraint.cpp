#include "engine/physics/JointLimitsConstraint.h"

#include "engine/physics/AngularDriveConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {

namespace {
// The state Bullet gives an axis limited on both sides and within them: two one-sided stop rows.
constexpr int kWithinStops = 4;
}  // namespace

JointLimitsConstraint::JointLimitsConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                             const btTransform& frameB, btScalar stepRate, btScalar margin)
    : btGeneric6DofSpring2Constraint(a, b, frameA, frameB, RO_XYZ), stepRate_(stepRate), margin_(margin) {}

void JointLimitsConstraint::getInfo1(btConstraintInfo1* info) {
    btGeneric6DofSpring2Constraint::getInfo1(info);
    const btVector3 turn = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
    bool driveRead = false;
    btVector3 drivenTurn = turn;
    for (int axis = 0; axis < 3; ++axis) {
        if (m_angularLimits[axis].m_currentLimit != kWithinStops) continue;
        const btVector3& along = m_calculatedAxis[axis];
        if (!clearOfStops(axis, turn.dot(along))) continue;
        if (drive_ && !driveRead) {
            drivenTurn = drive_->demandedTurn(1 / stepRate_);
            driveRead = true;
        }
        if (!clearOfStops(axis, drivenTurn.dot(along))) continue;
        // getInfo2 writes rows only for the axes still marked; the next getInfo1 marks them anew.
        m_angularLimits[axis].m_currentLimit = 0;
        info->m_numConstraintRows -= 2;
    }
}

bool JointLimitsConstraint::clearOfStops(int axis, btScalar speed) const {
    const btRotationalLimitMotor2& limit = m_angularLimits[axis];
    // A stop row pushes once the part turns toward the stop faster than the stop's ERP share of the
    // distance left per step: Bullet's own test for its rows, with the margin to spare.
    const btScalar reach = stepRate_ * limit.m_stopERP;
    const btScalar lowSlack = speed + reach * limit.m_currentLimitError;
    const btScalar highSlack = -reach * limit.m_currentLimitErrorHi - speed;
    return std::min(lowSlack, highSlack) > margin_;
}

}  // namespace engine
