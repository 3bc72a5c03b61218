#pragma once

#include "engine/physics/JointDrive.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine {

// Three angular rows that pull body A's joint frame toward the target rotation relative to body
// B's rest frame. Each row is a soft constraint: the spring and damper become ERP and CFM for the
// step, so the drive acts as an implicit spring and stays stable at any stiffness; the row's
// impulse is bounded by maxForce times the step.
class AngularDriveConstraint : public btTypedConstraint {
public:
    AngularDriveConstraint(btRigidBody& a, btRigidBody& b, const btQuaternion& frameA, const btQuaternion& frameB);

    void setFrames(const btQuaternion& frameA, const btQuaternion& frameB);
    void setTarget(const btQuaternion& target) { target_ = target; }
    void setDrives(const JointDrive& x, const JointDrive& yz);
    const btQuaternion& frameA() const { return frameA_; }
    const btQuaternion& frameB() const { return frameB_; }
    const btQuaternion& target() const { return target_; }
    const JointDrive& xDrive() const { return x_; }
    const JointDrive& yzDrive() const { return yz_; }
    // The turn of A against B (world axes, radians per second) that the rows ask of the solver in a
    // step of `stepLength`, before their softness and force bounds hold it back.
    btVector3 demandedTurn(btScalar stepLength) const;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    // The rotation that takes A's joint frame onto the target, in A's joint axes, and those axes.
    btVector3 error(btMatrix3x3& axes) const;
    void fillRow(btConstraintInfo2* info, int row, const btVector3& axis, btScalar error, const JointDrive& drive);

    btQuaternion frameA_;
    btQuaternion frameB_;
    btQuaternion target_;
    JointDrive x_;
    JointDrive yz_;
};

}  // namespace engine
