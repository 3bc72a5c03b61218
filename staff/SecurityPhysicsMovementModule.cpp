/*
 * Turns the direction set by the guard's state into motion, once per physics step. StepUpdate
 * reports the walking speed to the animator, pushes the hips body and eases the hips joint toward
 * the direction. The direction stays in force until a state sets another.
 */
#include "staff/SecurityPhysicsMovementModule.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "staff/SecurityController.h"
#include "staff/StaffSteering.h"

#include <glm/geometric.hpp>

namespace game {

void SecurityPhysicsMovementModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_speed", _speed);
    engine::describeField(visitor, "_startRotationSpeed", _startRotationSpeed);
}

void SecurityPhysicsMovementModule::Init(SecurityController* target) {
    Module::Init(target);
    _isMoveEnable = true;
}

void SecurityPhysicsMovementModule::StepUpdate() {
    Module::StepUpdate();
    _velocityVector = _direction * _speed;
    // An exact comparison works because the states pass either a normalised vector or a true zero.
    const bool moving = _direction != engine::Vec3{0};
    engine::RigidBody* hips = HipsBody();
    if (_isMoveEnable) {
        Target->PhysicsAnimator().SetMovespeed(glm::length(_direction));
        if (moving && hips) PushHips(*hips, _velocityVector);
    } else {
        Target->PhysicsAnimator().SetMovespeed(0);
    }
    // Outside the move check, so a guard whose walking is switched off still turns.
    engine::JointTarget* joint = HipsJoint();
    if (moving && joint) {
        // With a turn speed of 5 and a step of 0.02 s the factor is 0.1: each step covers a tenth
        // of the turn that is left.
        _updatedRotation = TurnHips(*joint, _direction, _startRotationSpeed * engine::Time::fixedDeltaTime());
    }
}

void SecurityPhysicsMovementModule::MoveRotation(const engine::Quat& rotation) {
    // While he walks, StepUpdate eases this same joint target; a heading set at once would break
    // into that turn.
    if (_direction != engine::Vec3{0}) return;
    if (engine::JointTarget* joint = HipsJoint()) joint->setTargetRotation(rotation);
}

engine::RigidBody* SecurityPhysicsMovementModule::HipsBody() const { return Target->PhysicsAnimator().HipsBody(); }

engine::JointTarget* SecurityPhysicsMovementModule::HipsJoint() const {
    return Target->PhysicsAnimator().HipsJoint().get();
}

}  // namespace game
