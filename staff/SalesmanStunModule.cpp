/*
 * Curls a stunned salesman up and lets him rise again. SetIsEmbryoPoseEnable makes the switch, and
 * StepUpdate carries it on each physics step: while the pose is on it sends the limb rotations to
 * the physics animator, and once it is off it raises _getUpProgress until the hips spring is
 * whole. Both write the hips drives through SetHipsDrive, which reads the flag and the progress,
 * so these must be set before the call.
 */
#include "staff/SalesmanStunModule.h"

#include "engine/physics/RagdollJoint.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "staff/SalesmanController.h"

#include <algorithm>

namespace game {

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
    if (auto* hips = dynamic_cast<engine::RagdollJoint*>(animator.HipsJoint().get())) {
        // The damper the hips stood with comes back with the upright spring: without it the
        // spring would set a lying body upright within one step, tearing his limbs off his hips.
        if (enable && hips->xDrive().active()) _hipsDamper = hips->xDrive().damper;
        // Zero starts the rise from no spring at all; 1 leaves StepUpdate nothing to ease. Set
        // before SetHipsDrive, which scales the spring by it.
        _getUpProgress = enable ? 1.0f : 0.0f;
        SetHipsDrive(*hips, enable ? 0.0f : _hipsDamper);
    }
    animator.SetIsAnimEnable(!enable);
}

void SalesmanStunModule::SetHipsDrive(engine::RagdollJoint& hips, float damper) {
    // The spring comes back over the limbs' crossfade, eased in, so that he rises rather than flips up.
    const float t = std::min(_getUpProgress, 1.0f);
    // Smoothstep: the spring starts and ends its return without a jerk. At t = 0.25 it has 0.0625
    // * 2.5, about 16% of its strength, and at t = 0.5 exactly half.
    const float spring = _isEmbryoPoseEnable ? 0.0f : _hipsAngularDrive * t * t * (3 - 2 * t);
    const engine::JointDrive drive =
        _isEmbryoPoseEnable ? engine::JointDrive{0, 0, 0} : engine::JointDrive{spring, damper, _hipsMaximumForce};
    hips.setXDrive(drive);
    hips.setYZDrive(drive);
}

void SalesmanStunModule::StepUpdate() {
    Module::StepUpdate();
    if (!_isEmbryoPoseEnable) {
        // The step that reached 1 has already written the full spring, so the drives are left
        // alone from then on.
        if (_getUpProgress >= 1) return;
        const float blend = Target->PhysicsAnimator().PoseBlendTime();
        // With a blend time of 0.5 s and a step of 0.02 s this adds 0.04, so the rise takes about
        // 25 steps. A blend time of zero skips the division and finishes at once. An overshoot
        // past 1 is harmless, as SetHipsDrive clamps it.
        _getUpProgress = blend > 0 ? _getUpProgress + engine::Time::fixedDeltaTime() / blend : 1.0f;
        if (auto* hips = dynamic_cast<engine::RagdollJoint*>(Target->PhysicsAnimator().HipsJoint().get())) {
            SetHipsDrive(*hips, _hipsDamper);
        }
        return;
    }
    SalesmanPhysicsAnimatorModule& animator = Target->PhysicsAnimator();
    animator.SetPose(&RagdollTargets::Head, engine::fromEuler(_headRotation));
    animator.SetPose(&RagdollTargets::Spine1, engine::fromEuler(_spine1Rotation));
    animator.SetPose(&RagdollTargets::LeftUpLeg, engine::fromEuler(_leftUpLegRotation));
    animator.SetPose(&RagdollTargets::LeftLeg, engine::fromEuler(_leftLegRotation));
    animator.SetPose(&RagdollTargets::RightUpLeg, engine::fromEuler(_rightUpLegRotation));
    animator.SetPose(&RagdollTargets::RightLeg, engine::fromEuler(_rightLegRotation));
    // The arm names are shifted by one joint: the "Arm" rotation poses the upper arm target, the
    // "ForeArm" rotation the target called Arm.
    animator.SetPose(&RagdollTargets::LeftUpArm, engine::fromEuler(_leftArmRotation));
    animator.SetPose(&RagdollTargets::LeftArm, engine::fromEuler(_leftForeArmRotation));
    animator.SetPose(&RagdollTargets::RightUpArm, engine::fromEuler(_rightArmRotation));
    animator.SetPose(&RagdollTargets::RightArm, engine::fromEuler(_rightForeArmRotation));
}

}  // namespace game
