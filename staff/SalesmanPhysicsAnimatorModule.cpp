/*
 * Copies the animation's joint targets onto ten ragdoll joints in each physics step, after moving
 * the running blend forward. Switching the copy on or off hands the same ten joints to the blend.
 * The blend also advances while the copy is off, which lets a pose set from outside go on easing
 * in.
 */
#include "staff/SalesmanPhysicsAnimatorModule.h"

#include "engine/scene/FieldLimits.h"

namespace game {

namespace {
constexpr std::initializer_list<CharacterPhysicsAnimator::Joint> kLimbs{
    &RagdollTargets::Head,       &RagdollTargets::Spine1,   &RagdollTargets::LeftUpLeg, &RagdollTargets::LeftLeg,
    &RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg, &RagdollTargets::LeftUpArm, &RagdollTargets::LeftArm,
    &RagdollTargets::RightUpArm, &RagdollTargets::RightArm};
}  // namespace

void SalesmanPhysicsAnimatorModule::describe(engine::FieldVisitor& visitor) {
    describeRagdoll(visitor);
    engine::describeField(visitor, "_animSpeedModifier", _animSpeedModifier, engine::limits::kSpeed);
    engine::describeField(visitor, "_movementChangeSpeed", _movementChangeSpeed, engine::limits::kSpeed);
    engine::describeField(visitor, "_isAnimEnable", _isAnimEnable);
}

void SalesmanPhysicsAnimatorModule::Init(SalesmanController* target) {
    Module::Init(target);
    if (!BindBody("SalesmanPhysicsAnimatorModule", _animSpeedModifier)) BindingFailed();
}

void SalesmanPhysicsAnimatorModule::StepUpdate() {
    Module::StepUpdate();
    AdvanceBlend();
    if (_isAnimEnable) CopyJoints(kLimbs);
}

void SalesmanPhysicsAnimatorModule::SetIsAnimEnable(bool enable) {
    // A repeated call with the same value stops here, so only a real switch reaches `BlendJoints`.
    if (enable == _isAnimEnable) return;
    _isAnimEnable = enable;
    BlendJoints(kLimbs);
}

}  // namespace game
