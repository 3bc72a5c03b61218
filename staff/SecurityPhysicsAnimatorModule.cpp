#include "staff/SecurityPhysicsAnimatorModule.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hero/StepMovespeed.h"

namespace game {

namespace {
// The rotation comparison of the host: two rotations are equal when their dot product exceeds this.
constexpr float kSameRotation = 0.999999f;
}  // namespace

void SecurityPhysicsAnimatorModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_ragdoll", _ragdoll);
    engine::describeField(visitor, "_ragdollAnimation", _ragdollAnimation);
    engine::describeField(visitor, "_animator", _animator);
    engine::describeField(visitor, "_animSpeedModifier", _animSpeedModifier);
    engine::describeField(visitor, "_movementChangeSpeed", _movementChangeSpeed);
    engine::describeField(visitor, "_isRightArmEnabled", _isRightArmEnabled);
}

void SecurityPhysicsAnimatorModule::Init(SecurityController* target) {
    Module::Init(target);
    _animator->setFloat(MoveAnimSpeedKey, _animSpeedModifier);
    _hipsBody = RagdollTargets::BodyOf(_ragdoll.Hips);
    if (!_hipsBody) engine::log::error("[SecurityPhysicsAnimatorModule] The ragdoll's Hips joint has no rigid body");
}

void SecurityPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    RagdollTargets::Copy(_ragdollAnimation.Head, _ragdoll.Head);
    RagdollTargets::Copy(_ragdollAnimation.Spine1, _ragdoll.Spine1);
    // The dot product with the identity is the w component.
    if (_ragdollAnimation.LeftUpLeg->targetRotation().w <= kSameRotation) {
        RagdollTargets::Copy(_ragdollAnimation.LeftUpLeg, _ragdoll.LeftUpLeg);
    }
    RagdollTargets::Copy(_ragdollAnimation.LeftLeg, _ragdoll.LeftLeg);
    RagdollTargets::Copy(_ragdollAnimation.RightUpLeg, _ragdoll.RightUpLeg);
    RagdollTargets::Copy(_ragdollAnimation.RightLeg, _ragdoll.RightLeg);
    RagdollTargets::Copy(_ragdollAnimation.LeftUpArm, _ragdoll.LeftUpArm);
    RagdollTargets::Copy(_ragdollAnimation.LeftArm, _ragdoll.LeftArm);
    if (_isRightArmEnabled) {
        RagdollTargets::Copy(_ragdollAnimation.RightUpArm, _ragdoll.RightUpArm);
        RagdollTargets::Copy(_ragdollAnimation.RightArm, _ragdoll.RightArm);
    }
}

void SecurityPhysicsAnimatorModule::SetMovespeed(float speed) {
    if (StepMovespeed(_currentMovementSpeed, speed, _movementChangeSpeed)) {
        _animator->setFloat(MovespeedKey, _currentMovementSpeed);
    }
}

void SecurityPhysicsAnimatorModule::SetRightArmRotation(const engine::Vec3& targetRotation) {
    _ragdoll.RightUpArm->setTargetRotation(engine::fromEuler(targetRotation));
}

}  // namespace game
