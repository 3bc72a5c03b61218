#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace engine {

class AngularDriveConstraint;

// Bullet's 6-DOF constraint for a joint's linear lock and angular limits, which hands the solver a
// limited axis's two stop rows only while the part might reach a stop within the step. Far from both
// stops those rows carry no impulse, so leaving them out saves their passes and keeps the result.
// A part counts as near a stop when it turns toward it, at its speed now or at the speed the joint's
// drive asks for, within `margin` radians per second of what the stop's row lets through.
class JointLimitsConstraint : public btGeneric6DofSpring2Constraint {
public:
    JointLimitsConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
                          btScalar stepRate, btScalar margin);

    // The drive of the same joint, whose pull may carry the part onto a stop within the step.
    void setDrive(const AngularDriveConstraint* drive) { drive_ = drive; }
    const AngularDriveConstraint* drive() const { return drive_; }
    void getInfo1(btConstraintInfo1* info) override;
    btScalar stepRate() const { return stepRate_; }
    btScalar margin() const { return margin_; }

private:
    bool clearOfStops(int axis, btScalar speed) const;

    btScalar stepRate_;
    btScalar margin_;
    const AngularDriveConstraint* drive_ = nullptr;
};

}  // namespace engine
