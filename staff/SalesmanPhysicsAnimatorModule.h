#pragma once

#include "character/CharacterPhysicsAnimator.h"
#include "core/Module.h"

namespace engine {
class FieldVisitor;
}

namespace game {

class SalesmanController;

// Makes a salesman's body act out his animation: each physics step it copies the rig's joint targets
// (all but the hips) onto the body, unless the whole copy is switched off while the stun poses him.
// Feeds the animation the smoothed movement speed.
class SalesmanPhysicsAnimatorModule : public Module<SalesmanController>, public CharacterPhysicsAnimator {
public:
    void describe(engine::FieldVisitor& visitor);

    void Init(SalesmanController* target) override;
    void StepUpdate() override;

    engine::AnimationController* PhysicsAnimator() const { return _animator.get(); }
    bool IsAnimEnable() const { return _isAnimEnable; }
    void SetIsAnimEnable(bool enable);
    // Sets a limb's target (not the hips') while the copy is off, through the crossfade.
    void SetPose(Joint joint, const engine::Quat& target) { Drive(joint, target); }

private:
    float _animSpeedModifier = 2;
    bool _isAnimEnable = true;
};

}  // namespace game
