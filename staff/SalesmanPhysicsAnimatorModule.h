#pragma once

#include "core/Module.h"
#include "engine/animation/AnimationController.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Handle.h"
#include "hero/RagdollTargets.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SalesmanController;

// Makes a salesman's body act out his animation: each physics step it copies the rig's joint targets
// (all but the hips) onto the body, unless the whole copy is switched off while the stun poses him.
// Feeds the animation the smoothed movement speed.
class SalesmanPhysicsAnimatorModule : public Module<SalesmanController> {
public:
    static constexpr int MovespeedKey = engine::AnimationController::parameterId("Movespeed");
    static constexpr int MoveAnimSpeedKey = engine::AnimationController::parameterId("MoveAnimSpeed");

    void describe(engine::FieldVisitor& visitor);

    void Init(SalesmanController* target) override;
    void StepUpdate() override;

    // Moves the smoothed speed one step toward `speed` (0 to 1) and writes it to "Movespeed".
    void SetMovespeed(float speed);

    RagdollTargets Ragdoll() const { return _ragdoll; }
    engine::RigidBody* HipsBody() const { return _hipsBody.get(); }
    engine::Handle<engine::JointTarget> HipsJoint() const { return _ragdoll.Hips; }
    engine::AnimationController* PhysicsAnimator() const { return _animator.get(); }
    bool IsAnimEnable() const { return _isAnimEnable; }
    void SetIsAnimEnable(bool enable) { _isAnimEnable = enable; }

private:
    RagdollTargets _ragdoll;
    RagdollTargets _ragdollAnimation;
    engine::Handle<engine::AnimationController> _animator;
    float _animSpeedModifier = 2;
    float _movementChangeSpeed = 0.05f;
    bool _isAnimEnable = true;
    engine::Handle<engine::RigidBody> _hipsBody;
    float _currentMovementSpeed = 0;
};

}  // namespace game
