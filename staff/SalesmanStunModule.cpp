#include "staff/SalesmanStunModule.h"

#include "engine/physics/RagdollJoint.h"
#include "engine/scene/Fields.h"
#include "staff/SalesmanController.h"

namespace game {

namespace {

void SetTarget(const engine::Handle<engine::JointTarget>& joint, const engine::Vec3& degrees) {
    if (engine::JointTarget* target = joint.get()) target->setTargetRotation(engine::fromEuler(degrees));
}

}  // namespace

void SalesmanStunModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_headRotation", _headRotation);
    engine::describeField(visitor, "_spine1Rotation", _spine1Rotation);
    engine::describeField(visitor, "_leftUpLegRotation", _leftUpLegRotation);
    engine::describeField(visitor, "_leftLegRotation", _leftLegRotation);
    engine::describeField(visitor, "_rightUpLegRotation", _rightUpLegRotation);
    engine::describeField(visitor, "_rightLegRotation", _rightLegRotation);
    engine::describeField(visitor, "_leftArmRotation", _leftArmRotation);
    engine::describeField(visitor, "_leftForeArmRotation", _leftForeArmRotation);
    engine::describeField(visitor, "_rightArmRotation", _rightArmRotation);
    engine::describeField(visitor, "_rightForeArmRotation", _rightForeArmRotation);
    engine::describeField(visitor, "_hipsAngularDrive", _hipsAngularDrive);
    engine::describeField(visitor, "_hipsMaximumForce", _hipsMaximumForce);
}

void SalesmanStunModule::SetIsEmbryoPoseEnable(bool enable) {
    _isEmbryoPoseEnable = enable;
    SalesmanPhysicsAnimatorModule& animator = Target->PhysicsAnimator();
    const engine::JointDrive drive =
        enable ? engine::JointDrive{0, 0, 0} : engine::JointDrive{_hipsAngularDrive, 0, _hipsMaximumForce};
    if (auto* hips = dynamic_cast<engine::RagdollJoint*>(animator.HipsJoint().get())) {
        hips->setXDrive(drive);
        hips->setYZDrive(drive);
    }
    animator.SetIsAnimEnable(!enable);
}

void SalesmanStunModule::StepUpdate() {
    Module::StepUpdate();
    if (!_isEmbryoPoseEnable) return;
    const RagdollTargets ragdoll = Target->PhysicsAnimator().Ragdoll();
    SetTarget(ragdoll.Head, _headRotation);
    SetTarget(ragdoll.Spine1, _spine1Rotation);
    SetTarget(ragdoll.LeftUpLeg, _leftUpLegRotation);
    SetTarget(ragdoll.LeftLeg, _leftLegRotation);
    SetTarget(ragdoll.RightUpLeg, _rightUpLegRotation);
    SetTarget(ragdoll.RightLeg, _rightLegRotation);
    SetTarget(ragdoll.LeftUpArm, _leftArmRotation);
    SetTarget(ragdoll.LeftArm, _leftForeArmRotation);
    SetTarget(ragdoll.RightUpArm, _rightArmRotation);
    SetTarget(ragdoll.RightArm, _rightForeArmRotation);
}

}  // namespace game
