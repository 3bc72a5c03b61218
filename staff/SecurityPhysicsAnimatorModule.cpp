#include "staff/SecurityPhysicsAnimatorModule.h"

#include "engine/scene/FieldLimits.h"

namespace game {

namespace {
// The rotation comparison of the host: two rotations are equal when their dot product exceeds this.
constexpr float kSameRotation = 0.999999f;
}  // namespace

void SecurityPhysicsAnimatorModule::describe(engine::FieldVisitor& visitor) {
    describeRagdoll(visitor);
    engine::describeField(visitor, "_animSpeedModifier", _animSpeedModifier, engine::limits::kSpeed);
    engine::describeField(visitor, "_movementChangeSpeed", _movementChangeSpeed, engine::limits::kSpeed);
    engine::describeField(visitor, "_isRightArmEnabled", _isRightArmEnabled);
}

void SecurityPhysicsAnimatorModule::Init(SecurityController* target) {
    Module::Init(target);
    if (!BindBody("SecurityPhysicsAnimatorModule", _animSpeedModifier)) BindingFailed();
}

void SecurityPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    CopyJoints({&RagdollTargets::Head, &RagdollTargets::Spine1});
    // The dot product with the identity is the w component.
    if (_ragdollAnimation.LeftUpLeg->targetRotation().w <= kSameRotation) CopyJoints({&RagdollTargets::LeftUpLeg});
    CopyJoints({&RagdollTargets::LeftLeg, &RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg,
                &RagdollTargets::LeftUpArm, &RagdollTargets::LeftArm});
    if (_isRightArmEnabled) CopyJoints({&RagdollTargets::RightUpArm, &RagdollTargets::RightArm});
}

void SecurityPhysicsAnimatorModule::SetRightArmRotation(const engine::Vec3& targetRotation) {
    _ragdoll.RightUpArm->setTargetRotation(engine::fromEuler(targetRotation));
}

}  // namespace game
