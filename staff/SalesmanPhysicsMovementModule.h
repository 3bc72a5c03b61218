#pragma once

#include "core/Module.h"
#include "engine/math/Math.h"

namespace engine {
class FieldVisitor;
class JointTarget;
class RigidBody;
}  // namespace engine

namespace game {

class SalesmanController;

// Walks a salesman where his state points him: each physics step a force pulls the hips toward
// `_direction` × `_speed` and the hips joint turns toward the direction. A zero direction neither
// pushes nor turns him, and the walk animation eases to a halt.
class SalesmanPhysicsMovementModule : public Module<SalesmanController> {
public:
    void describe(engine::FieldVisitor& visitor);

    void StepUpdate() override;

    void SetDirection(const engine::Vec3& direction) { _direction = direction; }
    const engine::Vec3& Direction() const { return _direction; }

private:
    engine::RigidBody* HipsBody() const;
    engine::JointTarget* HipsJoint() const;

    float _speed = 50;
    float _startRotationSpeed = 5;
    engine::Vec3 _velocityVector{0};
    engine::Vec3 _direction{0};
    engine::Quat _updatedRotation = engine::identityRotation();
};

}  // namespace game
