/*
 * Turns the stored direction into a push on the hips and a turn of the hips joint, once per
 * physics step. The direction holds until the next `SetDirection`, so a state that wants him to
 * stand has to set zero itself.
 */
#include "staff/SalesmanPhysicsMovementModule.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "staff/SalesmanController.h"
#include "staff/StaffSteering.h"

#include <glm/geometric.hpp>

namespace game {

void SalesmanPhysicsMovementModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_speed", _speed);
    engine::describeField(visitor, "_startRotationSpeed", _startRotationSpeed);
}

void SalesmanPhysicsMovementModule::StepUpdate() {
    Module::StepUpdate();
    // Comes before the zero check so that the animation also hears of a stop: a zero direction
    // reports 0, a unit one reports 1, whatever `_speed` is.
    Target->PhysicsAnimator().SetMovespeed(glm::length(_direction));
    _velocityVector = _direction * _speed;
    if (_direction == engine::Vec3{0}) return;
    engine::RigidBody* hips = HipsBody();
    engine::JointTarget* joint = HipsJoint();
    if (!hips || !joint) return;
    PushHips(*hips, _velocityVector);
    _updatedRotation = TurnHips(*joint, _direction, _startRotationSpeed * engine::Time::fixedDeltaTime());
}

engine::RigidBody* SalesmanPhysicsMovementModule::HipsBody() const { return Target->PhysicsAnimator().HipsBody(); }

engine::JointTarget* SalesmanPhysicsMovementModule::HipsJoint() const {
    return Target->PhysicsAnimator().HipsJoint().get();
}

}  // namespace game
