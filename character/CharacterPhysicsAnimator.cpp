/*
 * Passes target rotations from an animation rig or a pose to the joints of a ragdoll body.
 * BindBody has to succeed first, because SetMovespeed uses the animator unchecked. BlendJoints
 * notes where each joint's target stands, Drive and CopyJoints then send new targets through that
 * crossfade, and AdvanceBlend moves it on each physics step.
 */
#include "character/CharacterPhysicsAnimator.h"

#include "character/StepMovespeed.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/Time.h"

namespace game {

void CharacterPhysicsAnimator::SetMovespeed(float speed) {
    // The parameter is written only when the smoothed value moved.
    if (StepMovespeed(_currentMovementSpeed, speed, _movementChangeSpeed)) {
        _animator->setFloat(kMovespeedKey, _currentMovementSpeed);
    }
}

void CharacterPhysicsAnimator::describeRagdoll(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_ragdoll", _ragdoll);
    engine::describeField(visitor, "_ragdollAnimation", _ragdollAnimation);
    engine::describeRequired(visitor, "_animator", _animator);
    engine::describeField(visitor, "_poseBlendTime", _poseBlendTime, engine::limits::kTime);
}

bool CharacterPhysicsAnimator::BindBody(const char* owner, float animSpeed) {
    if (!_animator) {
        engine::log::error("[{}] There is no animator; the module stops", owner);
        return false;
    }
    _animator->setFloat(kMoveAnimSpeedKey, animSpeed);
    _hipsBody = RagdollTargets::BodyOf(_ragdoll.Hips);
    if (!_hipsBody) engine::log::error("[{}] The ragdoll's Hips joint has no rigid body; the module stops", owner);
    return _hipsBody != nullptr;
}

static_assert(kRagdollJoints.size() == PoseBlend::kJoints, "the crossfade has a slot for every joint");

void CharacterPhysicsAnimator::CopyJoints(std::initializer_list<Joint> joints) {
    for (Joint joint : joints) Drive(joint, (_ragdollAnimation.*joint)->targetRotation());
}

void CharacterPhysicsAnimator::Drive(Joint joint, const engine::Quat& target) {
    (_ragdoll.*joint)->setTargetRotation(_blend.Apply(RagdollTargets::IndexOf(joint), target));
}

void CharacterPhysicsAnimator::BlendJoints(std::initializer_list<Joint> joints, float seconds) {
    // Only a negative length selects the default; zero stays zero and means no crossfade.
    const float length = seconds < 0 ? _poseBlendTime : seconds;
    // With a physics step of 0.02 s and a length of 0.3 s the share is about 0.067, so the
    // crossfade takes about 15 steps. A share of 0 makes PoseBlend count it as finished at once.
    const float share = length > 0 ? engine::Time::fixedDeltaTime() / length : 0.0f;
    for (Joint joint : joints) _blend.Start(RagdollTargets::IndexOf(joint), (_ragdoll.*joint)->targetRotation(), share);
}

bool CharacterPhysicsAnimator::Blending(Joint joint) const { return _blend.Blending(RagdollTargets::IndexOf(joint)); }

bool CharacterPhysicsAnimator::BlendUnderWay(Joint joint) const {
    return _blend.UnderWay(RagdollTargets::IndexOf(joint));
}

void CharacterPhysicsAnimator::AdvanceBlend() { _blend.Advance(); }

}  // namespace game
