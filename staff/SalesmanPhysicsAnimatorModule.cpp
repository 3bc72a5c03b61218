#include "staff/SalesmanPhysicsAnimatorModule.h"

#include "engine/scene/FieldLimits.h"

namespace game {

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
    if (!_isAnimEnable) return;
    CopyJoints({&RagdollTargets::Head, &RagdollTargets::Spine1, &RagdollTargets::LeftUpLeg, &RagdollTargets::LeftLeg,
                &RagdollTargets::RightUpLeg, &RagdollTargets::RightLeg, &RagdollTargets::LeftUpArm,
                &RagdollTargets::LeftArm, &RagdollTargets::RightUpArm, &RagdollTargets::RightArm});
}

}  // namespace game
