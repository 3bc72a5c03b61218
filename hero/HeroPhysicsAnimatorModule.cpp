#include "hero/HeroPhysicsAnimatorModule.h"

#include "engine/scene/FieldLimits.h"

namespace game {

void HeroPhysicsAnimatorModule::describe(engine::FieldVisitor& visitor) {
    describeRagdoll(visitor);
    engine::describeField(visitor, "_startAnimSpeedModifier", _startAnimSpeedModifier, engine::limits::kSpeed);
    engine::describeField(visitor, "_strideSpeed", _strideSpeed, engine::limits::kSpeed);
    engine::describeField(visitor, "_movementChangeSpeed", _movementChangeSpeed, engine::limits::kSpeed);
    engine::describeField(visitor, "_isArmsAnimEnable", _isArmsAnimEnable);
    engine::describeField(visitor, "_isLeftLegAnimEnable", _isLeftLegAnimEnable);
    engine::describeField(visitor, "_isRightLegAnimEnable", _isRightLegAnimEnable);
}

void HeroPhysicsAnimatorModule::Init(HeroController* target) {
    Module::Init(target);
    _animSpeedModifier = _startAnimSpeedModifier;
    if (!BindBody("HeroPhysicsAnimatorModule", _animSpeedModifier)) BindingFailed();
}

void HeroPhysicsAnimatorModule::SetRunSpeed(float speed) {
    if (_strideSpeed <= 0 || !_animator) return;
    _animSpeedModifier = _startAnimSpeedModifier * speed / _strideSpeed;
    _animator->setFloat(kMoveAnimSpeedKey, _animSpeedModifier);
}

void HeroPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    CopyJoints({&RagdollTargets::Head, &RagdollTargets::Spine1});
    if (_isLeftLegAnimEnable) CopyJoints({&RagdollTargets::LeftUpLeg, &RagdollTargets::LeftLeg});
    if (_isRightLegAnimEnable) CopyJoints({&RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg});
    if (_isArmsAnimEnable) {
        CopyJoints({&RagdollTargets::LeftUpArm, &RagdollTargets::LeftArm, &RagdollTargets::RightUpArm,
                    &RagdollTargets::RightArm});
    }
}

void HeroPhysicsAnimatorModule::SetLeftArmRotation(const engine::Vec3& targetRotation) {
    _ragdoll.LeftUpArm->setTargetRotation(engine::fromEuler(targetRotation));
}

void HeroPhysicsAnimatorModule::SetRightArmRotation(const engine::Vec3& targetRotation) {
    _ragdoll.RightUpArm->setTargetRotation(engine::fromEuler(targetRotation));
}

}  // namespace game
