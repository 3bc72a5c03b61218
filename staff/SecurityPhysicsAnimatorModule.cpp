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
    engine::describeField(visitor, "_clubBlendTime", _clubBlendTime, engine::limits::kTime);
}

void SecurityPhysicsAnimatorModule::Init(SecurityController* target) {
    Module::Init(target);
    if (!BindBody("SecurityPhysicsAnimatorModule", _animSpeedModifier)) BindingFailed();
}

void SecurityPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    AdvanceBlend();
    CopyJoints({&RagdollTargets::Head, &RagdollTargets::Spine1});
    // The dot product with the identity is the w component.
    if (_ragdollAnimation.LeftUpLeg->targetRotation().w <= kSameRotation) CopyJoints({&RagdollTargets::LeftUpLeg});
    CopyJoints({&RagdollTargets::LeftLeg, &RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg,
                &RagdollTargets::LeftUpArm, &RagdollTargets::LeftArm});
    if (_isRightArmEnabled) {
        CopyJoints({&RagdollTargets::RightUpArm, &RagdollTargets::RightArm});
    } else {
        Drive(&RagdollTargets::RightUpArm, _rightArmPose);
    }
}

void SecurityPhysicsAnimatorModule::SetRightArmRotation(const engine::Vec3& targetRotation) {
    // Each new pose of the club arm (swing, blow, carry again) is a change of what drives it, and
    // crossfades anew from where its target stands; the first, given as the arm leaves the walk in
    // the same step, ends that crossfade instead. Going on with a crossfade under way would jump the
    // target by the share it has done, most of the turn to the new pose in one step when the swing
    // follows close on the chase: the arm whirled at 20 rad/s and its forearm swung 3 cm off the
    // elbow.
    if (!Blending(&RagdollTargets::RightUpArm) || BlendUnderWay(&RagdollTargets::RightUpArm)) {
        BlendJoints({&RagdollTargets::RightUpArm}, _clubBlendTime);
    }
    _rightArmPose = engine::fromEuler(targetRotation);
    Drive(&RagdollTargets::RightUpArm, _rightArmPose);
}

void SecurityPhysicsAnimatorModule::SetRightArmAnimEnable(bool enable) {
    if (enable == _isRightArmEnabled) return;
    _isRightArmEnabled = enable;
    // The arm leaves the walk quickly to carry the club forward, and swings back into it slowly.
    BlendJoints({&RagdollTargets::RightUpArm, &RagdollTargets::RightArm}, enable ? _clubBlendTime : -1);
}

}  // namespace game
