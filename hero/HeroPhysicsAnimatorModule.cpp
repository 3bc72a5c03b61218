/*
 * Chooses for each limb of the hero's ragdoll between the animated rig and a fixed pose set by
 * another module. The limb setters only store a flag or a pose and start a crossfade; StepUpdate
 * then drives the joints from what is stored. The grabber uses this for both arms, the kick for
 * the left leg.
 */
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
    // Set before BindBody, which takes it as an argument.
    _animSpeedModifier = _startAnimSpeedModifier;
    if (!BindBody("HeroPhysicsAnimatorModule", _animSpeedModifier)) BindingFailed();
}

// Does nothing without an animator or a positive stride speed, which also keeps the division
// valid. With a start modifier of 2 and a stride speed of 50, a speed of 75 gives 2 * 75 / 50 = 3.
void HeroPhysicsAnimatorModule::SetRunSpeed(float speed) {
    if (_strideSpeed <= 0 || !_animator) return;
    _animSpeedModifier = _startAnimSpeedModifier * speed / _strideSpeed;
    _animator->setFloat(kMoveAnimSpeedKey, _animSpeedModifier);
}

void HeroPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    AdvanceBlend();
    CopyJoints({&RagdollTargets::Head, &RagdollTargets::Spine1});
    if (_isLeftLegAnimEnable) {
        CopyJoints({&RagdollTargets::LeftUpLeg, &RagdollTargets::LeftLeg});
    } else if (_leftLegPose) {
        Drive(&RagdollTargets::LeftUpLeg, *_leftLegPose);
    }
    // The right leg has no pose of its own: switched off, it is simply left out of the copy.
    if (_isRightLegAnimEnable) CopyJoints({&RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg});
    if (_isArmsAnimEnable) {
        CopyJoints({&RagdollTargets::LeftUpArm, &RagdollTargets::LeftArm, &RagdollTargets::RightUpArm,
                    &RagdollTargets::RightArm});
    } else {
        if (_leftArmPose) Drive(&RagdollTargets::LeftUpArm, *_leftArmPose);
        if (_rightArmPose) Drive(&RagdollTargets::RightUpArm, *_rightArmPose);
    }
}

void HeroPhysicsAnimatorModule::SetLeftArmRotation(const engine::Vec3& targetRotation) {
    _leftArmPose = engine::fromEuler(targetRotation);
}

void HeroPhysicsAnimatorModule::SetRightArmRotation(const engine::Vec3& targetRotation) {
    _rightArmPose = engine::fromEuler(targetRotation);
}

void HeroPhysicsAnimatorModule::SetLeftLegRotation(const engine::Vec3& targetRotation) {
    _leftLegPose = engine::fromEuler(targetRotation);
}

void HeroPhysicsAnimatorModule::SetIsArmsAnimEnable(bool enable) {
    // The grabber calls this every step; without the early return each call would start the
    // crossfade again.
    if (enable == _isArmsAnimEnable) return;
    _isArmsAnimEnable = enable;
    if (enable) {
        // Old poses are forgotten, so the next switch-off cannot drive the arms to a stale one
        // before new ones are set.
        _leftArmPose.reset();
        _rightArmPose.reset();
    }
    BlendJoints(
        {&RagdollTargets::LeftUpArm, &RagdollTargets::LeftArm, &RagdollTargets::RightUpArm, &RagdollTargets::RightArm});
}

void HeroPhysicsAnimatorModule::SetIsLeftLegAnimEnable(bool enable) {
    // A new kick that cuts off a running one finds the leg already switched off, so no second
    // crossfade starts.
    if (enable == _isLeftLegAnimEnable) return;
    _isLeftLegAnimEnable = enable;
    if (enable) _leftLegPose.reset();
    BlendJoints({&RagdollTargets::LeftUpLeg, &RagdollTargets::LeftLeg});
}

void HeroPhysicsAnimatorModule::SetIsRightLegAnimEnable(bool enable) {
    if (enable == _isRightLegAnimEnable) return;
    _isRightLegAnimEnable = enable;
    BlendJoints({&RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg});
}

}  // namespace game
