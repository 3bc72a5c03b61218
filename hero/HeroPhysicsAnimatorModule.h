#pragma once

#include "character/CharacterPhysicsAnimator.h"
#include "core/Module.h"
#include "engine/math/Math.h"

#include <optional>

namespace engine {
class FieldVisitor;
}

namespace game {

class HeroController;

// Makes the hero's physical body act out his animation: each physics step it copies the rig's joint
// targets (all but the hips) onto the body's joints, except for the limbs other modules have switched
// out of the copy to pose them directly. Feeds the animation the smoothed movement speed, and plays
// the run the faster the faster the hero is asked to run, so that his stride keeps up with his speed.
class HeroPhysicsAnimatorModule : public Module<HeroController>, public CharacterPhysicsAnimator {
public:
    void describe(engine::FieldVisitor& visitor);

    void Init(HeroController* target) override;
    void StepUpdate() override;

    // The speed the hero runs at with the stick full over; "MoveAnimSpeed" becomes
    // `_startAnimSpeedModifier` times its ratio to `_strideSpeed`, the speed at which that cadence
    // keeps a planted foot still. A `_strideSpeed` of 0 keeps the cadence whatever the speed.
    void SetRunSpeed(float speed);
    float AnimSpeedModifier() const { return _animSpeedModifier; }

    // Poses an upper arm from Euler degrees while the arms are out of the copy (from the next step,
    // through the crossfade); its forearm keeps its last target.
    void SetLeftArmRotation(const engine::Vec3& targetRotation);
    void SetRightArmRotation(const engine::Vec3& targetRotation);
    // Poses the left thigh the same way while the left leg is out of the copy (the kick); its shin
    // keeps its last target.
    void SetLeftLegRotation(const engine::Vec3& targetRotation);

    bool IsArmsAnimEnable() const { return _isArmsAnimEnable; }
    void SetIsArmsAnimEnable(bool enable);
    bool IsLeftLegAnimEnable() const { return _isLeftLegAnimEnable; }
    void SetIsLeftLegAnimEnable(bool enable);
    bool IsRightLegAnimEnable() const { return _isRightLegAnimEnable; }
    void SetIsRightLegAnimEnable(bool enable);

private:
    float _startAnimSpeedModifier = 2;
    float _strideSpeed = 0;
    bool _isArmsAnimEnable = true;
    bool _isLeftLegAnimEnable = true;
    bool _isRightLegAnimEnable = true;
    float _animSpeedModifier = 0;
    std::optional<engine::Quat> _leftArmPose;
    std::optional<engine::Quat> _rightArmPose;
    std::optional<engine::Quat> _leftLegPose;
};

}  // namespace game
