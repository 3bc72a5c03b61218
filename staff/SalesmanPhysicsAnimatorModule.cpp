#include "staff/SalesmanPhysicsAnimatorModule.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hero/StepMovespeed.h"

namespace game {

void SalesmanPhysicsAnimatorModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_ragdoll", _ragdoll);
    engine::describeField(visitor, "_ragdollAnimation", _ragdollAnimation);
    engine::describeField(visitor, "_animator", _animator);
    engine::describeField(visitor, "_animSpeedModifier", _animSpeedModifier);
    engine::describeField(visitor, "_movementChangeSpeed", _movementChangeSpeed);
    engine::describeField(visitor, "_isAnimEnable", _isAnimEnable);
}

void SalesmanPhysicsAnimatorModule::Init(SalesmanController* target) {
    Module::Init(target);
    _animator->setFloat(MoveAnimSpeedKey, _animSpeedModifier);
    _hipsBody = RagdollTargets::BodyOf(_ragdoll.Hips);
    if (!_hipsBody) engine::log::error("[SalesmanPhysicsAnimatorModule] The ragdoll's Hips joint has no rigid body");
}

void SalesmanPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    if (!_isAnimEnable) return;
    RagdollTargets::Copy(_ragdollAnimation.Head, _ragdoll.Head);
    RagdollTargets::Copy(_ragdollAnimation.Spine1, _ragdoll.Spine1);
    RagdollTargets::Copy(_ragdollAnimation.LeftUpLeg, _ragdoll.LeftUpLeg);
    RagdollTargets::Copy(_ragdollAnimation.LeftLeg, _ragdoll.LeftLeg);
    RagdollTargets::Copy(_ragdollAnimation.RightUpLeg, _ragdoll.RightUpLeg);
    RagdollTargets::Copy(_ragdollAnimation.RightLeg, _ragdoll.RightLeg);
    RagdollTargets::Copy(_ragdollAnimation.LeftUpArm, _ragdoll.LeftUpArm);
    RagdollTargets::Copy(_ragdollAnimation.LeftArm, _ragdoll.LeftArm);
    RagdollTargets::Copy(_ragdollAnimation.RightUpArm, _ragdoll.RightUpArm);
    RagdollTargets::Copy(_ragdollAnimation.RightArm, _ragdoll.RightArm);
}

void SalesmanPhysicsAnimatorModule::SetMovespeed(float speed) {
    if (StepMovespeed(_currentMovementSpeed, speed, _movementChangeSpeed)) {
        _animator->setFloat(MovespeedKey, _currentMovementSpeed);
    }
}

}  // namespace game
