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

class HeroController;

// Makes the hero's physical body act out its animation: each physics step it copies the rig's joint
// targets (all but the hips) onto the body's joints, except for the limbs other modules have switched
// out of the copy to pose them directly. Feeds the animation the smoothed movement speed.
class HeroPhysicsAnimatorModule : public Module<HeroController> {
public:
    static constexpr int MovespeedKey = engine::AnimationController::parameterId("Movespeed");
    static constexpr int MoveAnimSpeedKey = engine::AnimationController::parameterId("MoveAnimSpeed");

    void describe(engine::FieldVisitor& visitor);

    void Init(HeroController* target) override;
    void StepUpdate() override;

    // Moves the smoothed speed one step toward `speed` (0 to 1) and writes it to "Movespeed".
    void SetMovespeed(float speed);
    // Poses an upper arm from Euler degrees; its forearm keeps its last target.
    void SetLeftArmRotation(const engine::Vec3& targetRotation);
    void SetRightArmRotation(const engine::Vec3& targetRotation);

    RagdollTargets Ragdoll() const { return _ragdoll; }
    engine::RigidBody* HipsBody() const { return _hipsBody.get(); }
    engine::Handle<engine::JointTarget> HipsJoint() const { return _ragdoll.Hips; }

    bool IsArmsAnimEnable() const { return _isArmsAnimEnable; }
    void SetIsArmsAnimEnable(bool enable) { _isArmsAnimEnable = enable; }
    bool IsLeftLegAnimEnable() const { return _isLeftLegAnimEnable; }
    void SetIsLeftLegAnimEnable(bool enable) { _isLeftLegAnimEnable = enable; }
    bool IsRightLegAnimEnable() const { return _isRightLegAnimEnable; }
    void SetIsRightLegAnimEnable(bool enable) { _isRightLegAnimEnable = enable; }

private:
    RagdollTargets _ragdoll;
    RagdollTargets _ragdollAnimation;
    engine::Handle<engine::AnimationController> _animator;
    float _startAnimSpeedModifier = 2;
    float _movementChangeSpeed = 0.05f;
    bool _isArmsAnimEnable = true;
    bool _isLeftLegAnimEnable = true;
    bool _isRightLegAnimEnable = true;
    engine::Handle<engine::RigidBody> _hipsBody;
    float _currentMovementSpeed = 0;
    float _animSpeedModifier = 0;
};

}  // namespace game
