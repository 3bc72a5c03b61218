#pragma once

#include "character/PoseBlend.h"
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
// "Movespeed". Each module decides which joints it copies in a step. A limb that changes what
// drives it (the rig, a pose, another pose) crossfades to it over `_poseBlendTime`.
class CharacterPhysicsAnimator {
public:
    static constexpr int kMovespeedKey = engine::AnimationController::parameterId("Movespeed");
    static constexpr int kMoveAnimSpeedKey = engine::AnimationController::parameterId("MoveAnimSpeed");

    // Moves the smoothed speed one step toward `speed` (0 to 1) and writes it to "Movespeed".
    void SetMovespeed(float speed);

    RagdollTargets Ragdoll() const { return _ragdoll; }
    engine::RigidBody* HipsBody() const { return _hipsBody.get(); }
    engine::Handle<engine::JointTarget> HipsJoint() const { return _ragdoll.Hips; }
    // How long a limb takes to crossfade to a new driver (seconds).
    float PoseBlendTime() const { return _poseBlendTime; }

    using Joint = RagdollTargets::Joint;

protected:
    // The fields "_ragdoll", "_ragdollAnimation" and "_animator".
    void describeRagdoll(engine::FieldVisitor& visitor);
    // Writes `animSpeed` to "MoveAnimSpeed" and finds the hips body. False when the animator or the
    // hips body is missing, which is logged with `owner`, the module's class name.
    bool BindBody(const char* owner, float animSpeed);
    // Sets the body's target rotation of each joint to the rig's.
    void CopyJoints(std::initializer_list<Joint> joints);
    // Sets the body's target rotation of `joint` to `target`, through a crossfade that runs.
    void Drive(Joint joint, const engine::Quat& target);
    // Starts the crossfade of each joint from the target it stands at, over `seconds` (by default
    // `_poseBlendTime`).
    void BlendJoints(std::initializer_list<Joint> joints, float seconds = -1);
    bool Blending(Joint joint) const;
    bool BlendUnderWay(Joint joint) const;
    // Moves the crossfades on by one physics step; each animator calls it once per step.
    void AdvanceBlend();

    RagdollTargets _ragdoll;
    RagdollTargets _ragdollAnimation;
    engine::Handle<engine::AnimationController> _animator;
    float _movementChangeSpeed = 0.05f;
    float _poseBlendTime = 0.3f;
    PoseBlend _blend;
    engine::Handle<engine::RigidBody> _hipsBody;
    float _currentMovementSpeed = 0;
};

}  // namespace game
