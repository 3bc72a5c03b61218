#pragma once

#include "core/Module.h"
#include "engine/animation/AnimationController.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Handle.h"
#include "hero/RagdollTargets.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SecurityController;

// Makes a guard's body act out his animation: each physics step it copies the rig's joint targets
// (all but the hips) onto the body. The right arm leaves the copy while the guard carries his club,
// and the left thigh takes the rig's pose only when the rig turns it away from its rest.
class SecurityPhysicsAnimatorModule : public Module<SecurityController> {
public:
    static constexpr int MovespeedKey = engine::AnimationController::parameterId("Movespeed");
    static constexpr int MoveAnimSpeedKey = engine::AnimationController::parameterId("MoveAnimSpeed");

    void describe(engine::FieldVisitor& visitor);

    void Init(SecurityController* target) override;
    void StepUpdate() override;

    // Moves the smoothed speed one step toward `speed` (0 to 1) and writes it to "Movespeed".
    void SetMovespeed(float speed);
    // Poses the right upper arm from Euler degrees; the forearm keeps its last target.
    void SetRightArmRotation(const engine::Vec3& targetRotation);

    RagdollTargets Ragdoll() const { return _ragdoll; }
    engine::RigidBody* HipsBody() const { return _hipsBody.get(); }
    engine::Handle<engine::JointTarget> HipsJoint() const { return _ragdoll.Hips; }
    bool RightArmAnimEnable() const { return _isRightArmEnabled; }
    void SetRightArmAnimEnable(bool enable) { _isRightArmEnabled = enable; }

private:
    RagdollTargets _ragdoll;
    RagdollTargets _ragdollAnimation;
    engine::Handle<engine::AnimationController> _animator;
    float _animSpeedModifier = 2;
    float _movementChangeSpeed = 0.05f;
    engine::Handle<engine::RigidBody> _hipsBody;
    float _currentMovementSpeed = 0;
    bool _isRightArmEnabled = true;
};

}  // namespace game
