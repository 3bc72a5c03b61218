#pragma once

#include "core/Module.h"
#include "engine/math/Math.h"

namespace engine {
class FieldVisitor;
class RagdollJoint;
}  // namespace engine

namespace game {

class SalesmanController;

// The curled-up pose of a knocked-down salesman. While it is on, the hips joint's drives are off (the
// body goes limp), the animation copy stops, and every physics step the ten limb joints are set to
// their curled targets. Switched off, the hips drives come back with the upright spring and force and
// the damper they had, the spring eased in over the limbs' crossfade.
class SalesmanStunModule : public Module<SalesmanController> {
public:
    void describe(engine::FieldVisitor& visitor);

    void StepUpdate() override;

    bool IsEmbryoPoseEnable() const { return _isEmbryoPoseEnable; }
    void SetIsEmbryoPoseEnable(bool enable);

private:
    void SetHipsDrive(engine::RagdollJoint& hips, float damper);

    engine::Vec3 _headRotation{0};
    engine::Vec3 _spine1Rotation{0};
    engine::Vec3 _leftUpLegRotation{0};
    engine::Vec3 _leftLegRotation{0};
    engine::Vec3 _rightUpLegRotation{0};
    engine::Vec3 _rightLegRotation{0};
    engine::Vec3 _leftArmRotation{0};
    engine::Vec3 _leftForeArmRotation{0};
    engine::Vec3 _rightArmRotation{0};
    engine::Vec3 _rightForeArmRotation{0};
    float _hipsAngularDrive = 0;
    float _hipsMaximumForce = 0;
    bool _isEmbryoPoseEnable = false;
    float _hipsDamper = 0;     // the hips drives' damper before the first stun
    float _getUpProgress = 1;  // how far the hips spring has come back, 0 to 1
};

}  // namespace game
