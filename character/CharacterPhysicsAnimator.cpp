#include "character/CharacterPhysicsAnimator.h"

#include "character/StepMovespeed.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldLimits.h"

namespace game {

void CharacterPhysicsAnimator::SetMovespeed(float speed) {
    if (StepMovespeed(_currentMovementSpeed, speed, _movementChangeSpeed)) {
        _animator->setFloat(kMovespeedKey, _currentMovementSpeed);
    }
}

void CharacterPhysicsAnimator::describeRagdoll(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_ragdoll", _ragdoll);
    engine::describeField(visitor, "_ragdollAnimation", _ragdollAnimation);
    engine::describeRequired(visitor, "_animator", _animator);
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

void CharacterPhysicsAnimator::CopyJoints(std::initializer_list<Joint> joints) {
    for (Joint joint : joints) RagdollTargets::Copy(_ragdollAnimation.*joint, _ragdoll.*joint);
}

}  // namespace game
