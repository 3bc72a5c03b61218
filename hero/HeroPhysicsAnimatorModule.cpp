#include "hero/HeroPhysicsAnimatorModule.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hero/StepMovespeed.h"

namespace game {

void HeroPhysicsAnimatorModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_ragdoll", _ragdoll);
    engine::describeField(visitor, "_ragdollAnimation", _ragdollAnimation);
    engine::describeField(visitor, "_animator", _animator);
    engine::describeField(visitor, "_startAnimSpeedModifier", _startAnimSpeedModifier);
    engine::describeField(visitor, "_movementChangeSpeed", _movementChangeSpeed);
    engine::describeField(visitor, "_isArmsAnimEnable", _isArmsAnimEnable);
    engine::describeField(visitor, "_isLeftLegAnimEnable", _isLeftLegAnimEnable);
    engine::describeField(visitor, "_isRightLegAnimEnable", _isRightLegAnimEnable);
}

void HeroPhysicsAnimatorModule::Init(HeroController* target) {
    Module::Init(target);
    _animSpeedModifier = _startAnimSpeedModifier;
    _animator->setFloat(MoveAnimSpeedKey, _animSpeedModifier);
    _hipsBody = RagdollTargets::BodyOf(_ragdoll.Hips);
    if (!_hipsBody) engine::log::error("[HeroPhysicsAnimatorModule] The ragdoll's Hips joint has no rigid body");
}

void HeroPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    RagdollTargets::Copy(_ragdollAnimation.Head, _ragdoll.Head);
    RagdollTargets::Copy(_ragdollAnimation.Spine1, _ragdoll.Spine1);
    if (_isLeftLegAnimEnable) {
        RagdollTargets::Copy(_ragdollAnimation.LeftUpLeg, _ragdoll.LeftUpLeg);
        RagdollTargets::Copy(_ragdollAnimation.LeftLeg, _ragdoll.LeftLeg);
    }
    if (_isRightLegAnimEnable) {
        RagdollTargets::Copy(_ragdollAnimation.RightUpLeg, _ragdoll.RightUpLeg);
        RagdollTargets::Copy(_ragdollAnimation.RightLeg, _ragdoll.RightLeg);
    }
    if (_isArmsAnimEnable) {
        RagdollTargets::Copy(_ragdollAnimation.LeftUpArm, _ragdoll.LeftUpArm);
        RagdollTargets::Copy(_ragdollAnimation.LeftArm, _ragdoll.LeftArm);
        RagdollTargets::Copy(_ragdollAnimation.RightUpArm, _ragdoll.RightUpArm);
        RagdollTargets::Copy(_ragdollAnimation.RightArm, _ragdoll.RightArm);
    }
}

void HeroPhysicsAnimatorModule::SetMovespeed(float speed) {
    if (StepMovespeed(_currentMovementSpeed, speed, _movementChangeSpeed)) {
        _animator->setFloat(MovespeedKey, _currentMovementSpeed);
    }
}

void HeroPhysicsAnimatorModule::SetLeftArmRotation(const engine::Vec3& targetRotation) {
    _ragdoll.LeftUpArm->setTargetRotation(engine::fromEuler(targetRotation));
}

void HeroPhysicsAnimatorModule::SetRightArmRotation(const engine::Vec3& targetRotation) {
    _ragdoll.RightUpArm->setTargetRotation(engine::fromEuler(targetRotation));
}

}  // namespace game
