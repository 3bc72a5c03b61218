#pragma once

#include "core/Module.h"
#include "engine/math/Math.h"

namespace engine {
class FieldVisitor;
class JointTarget;
class RigidBody;
}  // namespace engine

namespace game {

class SecurityController;

// Walks a guard where his state points him, like a salesman's walk, with two additions: it can be
// switched off (the tutorial's pauses; he keeps turning but does not walk), and while he stands it
// takes a heading to hold at once.
class SecurityPhysicsMovementModule : public Module<SecurityController> {
public:
    void describe(engine::FieldVisitor& visitor);

    void Init(SecurityController* target) override;
    void StepUpdate() override;

    void SetDirection(const engine::Vec3& direction) { _direction = direction; }
    const engine::Vec3& Direction() const { return _direction; }
    void SetMoveEnable(bool isEnable) { _isMoveEnable = isEnable; }
    bool IsMoveEnable() const { return _isMoveEnable; }
    // Sets the hips joint's heading at once, only while the direction is zero.
    void MoveRotation(const engine::Quat& rotation);

private:
    engine::RigidBody* HipsBody() const;
    engine::JointTarget* HipsJoint() const;

    float _speed = 50;
    float _startRotationSpeed = 5;
    engine::Vec3 _velocityVector{0};
    engine::Vec3 _direction{0};
    engine::Quat _updatedRotation = engine::identityRotation();
    bool _isMoveEnable = false;
};

}  // namespace game
