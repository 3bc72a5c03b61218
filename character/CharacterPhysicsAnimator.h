#pragma once

#include "character/RagdollTargets.h"
#include "engine/animation/AnimationController.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Handle.h"

#include <initializer_list>

namespace engine {
class FieldVisitor;
}

namespace game {

// What the physics animators of the hero, the salesmen and the guards share: the body's joints and
// the rig's, the animator they drive, the hips body, and the smoothed movement speed they feed to
// "Movespeed". Each module decides which joints it copies in a step.
class CharacterPhysicsAnimator {
public:
    static constexpr int kMovespeedKey = engine::AnimationController::parameterId("Movespeed");
    static constexpr int kMoveAnimSpeedKey = engine::AnimationController::parameterId("MoveAnimSpeed");

    // Moves the smoothed speed one step toward `speed` (0 to 1) and writes it to "Movespeed".
    void SetMovespeed(float speed);

    RagdollTargets Ragdoll() const { return _ragdoll; }
    engine::RigidBody* HipsBody() const { return _hipsBody.get(); }
    engine::Handle<engine::JointTarget> HipsJoint() const { return _ragdoll.Hips; }

protected:
    using Joint = engine::Handle<engine::JointTarget> RagdollTargets::*;

    // The fields "_ragdoll", "_ragdollAnimation" and "_animator".
    void describeRagdoll(engine::FieldVisitor& visitor);
    // Writes `animSpeed` to "MoveAnimSpeed" and finds the hips body. False when the animator or the
    // hips body is missing, which is logged with `owner`, the module's class name.
    bool BindBody(const char* owner, float animSpeed);
    // Sets the body's target rotation of each joint to the rig's.
    void CopyJoints(std::initializer_list<Joint> joints);

    RagdollTargets _ragdoll;
    RagdollTargets _ragdollAnimation;
    engine::Handle<engine::AnimationController> _animator;
    float _movementChangeSpeed = 0.05f;
    engine::Handle<engine::RigidBody> _hipsBody;
    float _currentMovementSpeed = 0;
};

}  // namespace game
