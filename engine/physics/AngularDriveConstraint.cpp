/*
 * Turns two joint drives into angular rows for Bullet's solver. For a step, getInfo1 announces how
 * many rows there are and getInfo2 fills them, so both must use the same test for an active drive.
 * Both getInfo2 and demandedTurn start from error(), which measures the remaining turn in A's
 * joint axes and returns those axes in world space.
 */
#include "engine/physics/AngularDriveConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// The rotation vector (axis times angle, shorter way round) of a unit quaternion.
btVector3 rotationVector(btQuaternion q) {
    // q and -q are the same rotation; w >= 0 picks the turn of at most 180 degrees. A turn of 270
    // degrees has w = -0.707 and becomes 90 degrees the other way.
    if (q.w() < 0) q = -q;
    const btVector3 v(q.x(), q.y(), q.z());
    const btScalar s = v.length();
    // For tiny angles the sine of the half angle equals the half angle, so doubling is enough and
    // avoids a division by zero.
    if (s < 1e-9) return v * 2;
    return v * (2 * std::atan2(s, q.w()) / s);
}

}  // namespace

AngularDriveConstraint::AngularDriveConstraint(btRigidBody& a, btRigidBody& b, const btQuaternion& frameA,
                                               const btQuaternion& frameB)
    : btTypedConstraint(D6_SPRING_2_CONSTRAINT_TYPE, a, b),
      frameA_(frameA),
      frameB_(frameB),
      target_(btQuaternion::getIdentity()) {}

void AngularDriveConstraint::setFrames(const btQuaternion& frameA, const btQuaternion& frameB) {
    frameA_ = frameA;
    frameB_ = frameB;
}

void AngularDriveConstraint::setDrives(const JointDrive& x, const JointDrive& yz) {
    x_ = x;
    yz_ = yz;
}

void AngularDriveConstraint::getInfo1(btConstraintInfo1* info) {
    // The x drive takes one row and the yz drive two, so yz alone gives 2 rows, numbered 0 and 1
    // in getInfo2.
    info->m_numConstraintRows = (x_.active() ? 1 : 0) + (yz_.active() ? 2 : 0);
    info->nub = 0;
}

btVector3 AngularDriveConstraint::error(btMatrix3x3& axes) const {
    const btQuaternion current = m_rbA.getOrientation() * frameA_;
    const btQuaternion wanted = m_rbB.getOrientation() * frameB_ * target_;
    axes.setRotation(current);
    return rotationVector((current.inverse() * wanted).normalized());
}

btVector3 AngularDriveConstraint::demandedTurn(btScalar stepLength) const {
    btMatrix3x3 axes;
    const btVector3 away = error(axes);
    btVector3 turn(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        const JointDrive& drive = axis == 0 ? x_ : yz_;
        const btScalar kc = stepLength * drive.spring + drive.damper;
        // With a step of 0.01, spring 100 and damper 1, kc is 2 and an error of 0.1 rad asks for 5
        // rad/s, which closes half the error in the step. Without a damper the whole error would
        // be asked for.
        if (drive.active() && kc > 0) turn += axes.getColumn(axis) * (drive.spring / kc * away[axis]);
    }
    return turn;
}

void AngularDriveConstraint::getInfo2(btConstraintInfo2* info) {
    btMatrix3x3 axes;
    const btVector3 error = this->error(axes);
    int row = 0;
    if (x_.active()) fillRow(info, row++, axes.getColumn(0), error.x(), x_);
    if (yz_.active()) {
        fillRow(info, row++, axes.getColumn(1), error.y(), yz_);
        fillRow(info, row++, axes.getColumn(2), error.z(), yz_);
    }
}

void AngularDriveConstraint::fillRow(btConstraintInfo2* info, int row, const btVector3& axis, btScalar error,
                                     const JointDrive& drive) {
    // The solver's arrays are shared by all rows; rowskip is the distance in scalars from one row
    // to the next.
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row) * info->rowskip;
    btScalar* j1 = info->m_J1angularAxis + at;
    btScalar* j2 = info->m_J2angularAxis + at;
    for (int i = 0; i < 3; ++i) {
        j1[i] = axis[i];
        // The opposite sign makes the row act on the spin of A relative to B.
        j2[i] = -axis[i];
    }
    const btScalar inverseMass =
        axis.dot(m_rbA.getInvInertiaTensorWorld() * axis) + axis.dot(m_rbB.getInvInertiaTensorWorld() * axis);
    const btScalar h = 1 / info->fps;
    const btScalar k = drive.spring;
    const btScalar c = drive.damper;
    const btScalar kc = h * k + c;
    // The row was already announced by getInfo1, so it is still written, with zero limits that
    // allow it no impulse.
    if (inverseMass < 1e-12 || kc <= 0) {
        info->m_constraintError[at] = 0;
        info->m_lowerLimit[at] = 0;
        info->m_upperLimit[at] = 0;
        return;
    }
    // Implicit spring-damper: ERP = h k / (h k + c), impulse CFM = 1 / (h (h k + c)). The solver
    // works in units of the row's effective mass, so its CFM is the impulse CFM times that mass.
    info->m_constraintError[at] = k / kc * error;
    info->cfm[at] = 1 / (h * kc) / inverseMass;
    // The solver bounds impulses, not torques: a maxForce of 60 over a step of 1/60 s allows an
    // impulse of 1.
    const btScalar maxImpulse = std::isinf(drive.maxForce) ? SIMD_INFINITY : btScalar(drive.maxForce) * h;
    info->m_lowerLimit[at] = -maxImpulse;
    info->m_upperLimit[at] = maxImpulse;
}

}  // namespace engine
