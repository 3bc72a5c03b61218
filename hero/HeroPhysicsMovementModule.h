#pragma once

#include "core/CompositeDisposable.h"
#include "core/Module.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/JointTarget.h"
#include "model/StatId.h"

namespace engine {
class FieldVisitor;
class RigidBody;
}  // namespace engine

namespace game {

class HeroController;

// Walks the hero where the joystick points: each physics step it pushes the hips toward the target
// velocity and turns the hips joint toward the direction of travel; the legs follow the animation.
// The target speed is `_startSpeed` times the Speed stat's value, followed through upgrades.
class HeroPhysicsMovementModule : public Module<HeroController> {
public:
    void describe(engine::FieldVisitor& visitor);

    void Init(HeroController* target) override;
    void StepUpdate() override;
    void DestroyModule() override;

    // Places the hero so that his hips stand above `endPos` at their own height. A hero whose hips
    // are below kFallenHeight (under every floor: he fell off the map) is set back at the height of
    // `endPos` instead, at rest, so that a restart brings him back.
    static constexpr float kFallenHeight = -2;
    void MoveTo(const engine::Vec3& endPos);

    const engine::Vec3& Direction() const { return _direction; }
    const engine::Vec3& VelocityVector() const { return _velocityVector; }
    float SpeedModifier() const { return _speedModifier; }

private:
    void OnHeroUpgraded(StatId id);
    engine::Vec3 CalculateDirection(const engine::Vec2& input) const;
    engine::RigidBody& HipsBody() const;
    engine::Handle<engine::JointTarget> HipsJoint() const;

    float _startSpeed = 50;
    float _startRotationSpeed = 5;
    bool _invertModeOne = false;
    bool _invertModeTwo = false;
    bool _invertY = false;
    engine::Vec3 _velocityVector{0, 0, 0};
    engine::Vec3 _direction{0, 0, 0};
    engine::Quat _updatedRotation{0, 0, 0, 0};
    CompositeDisposable _trash;
    float _speedModifier = 0;
};

}  // namespace game
