#pragma once

#include "character/CharacterPhysicsAnimator.h"
#include "core/Module.h"
#include "engine/math/Math.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SecurityController;

// Makes a guard's body act out his animation: each physics step it copies the rig's joint targets
// (all but the hips) onto the body. The right arm leaves the copy while the guard carries his club,
// and the left thigh takes the rig's pose only when the rig turns it away from its rest.
class SecurityPhysicsAnimatorModule : public Module<SecurityController>, public CharacterPhysicsAnimator {
public:
    void describe(engine::FieldVisitor& visitor);

    void Init(SecurityController* target) override;
    void StepUpdate() override;

    // Poses the right upper arm from Euler degrees; the forearm keeps its last target.
    void SetRightArmRotation(const engine::Vec3& targetRotation);

    bool RightArmAnimEnable() const { return _isRightArmEnabled; }
    void SetRightArmAnimEnable(bool enable);

private:
    float _animSpeedModifier = 2;
    bool _isRightArmEnabled = true;
    engine::Quat _rightArmPose = engine::identityRotation();
    // The crossfade of the club arm from one pose to the next (a swing or a blow).
    float _clubBlendTime = 0.3f;
};

}  // namespace game
