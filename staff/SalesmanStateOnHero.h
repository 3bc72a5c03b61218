#pragma once

#include "core/State.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "staff/RagdollCarry.h"
#include "world/ThingState.h"

#include <vector>

namespace engine {
class Collider;
class FieldVisitor;
class RigidBody;
}  // namespace engine

namespace game {

class SalesmanController;

// A salesman rides curled up on his carry point in the hero's stack: his hips go kinematic and fly
// onto the point in a third of a second, then follow it. His own collider and his body's are off
// meanwhile, so neither the grab zone nor the punch finds him and his limbs do not shove the hero.
class SalesmanStateOnHero : public State<SalesmanController> {
public:
    static constexpr const char* kName = "SalesmanStateOnHero";

    void describe(engine::FieldVisitor& visitor);

    void Init(SalesmanController* target, Machine* stateMachine) override;
    void Enter() override;
    void PhysicsUpdate() override;
    void Exit() override;

    void SetPoint(engine::SceneObject& point) { _point = &point; }
    ThingState CurrentState() const { return _currentState; }

private:
    engine::Quat CarriedRotation() const;
    void EnableColliders(bool enable);

    engine::Vec3 _offset{0};
    engine::Vec3 _addRotate{0};
    engine::Handle<engine::SceneObject> _point;
    ThingState _currentState = ThingState::FlyToTarget;
    engine::Handle<engine::RigidBody> _body;
    float _timeStateTransition = 0;
    engine::Vec3 _startPosition{0};
    float _flightProgress = 0;  // the share of the flight the hips have made
    std::vector<engine::Handle<engine::Collider>> _salesmanColliders;
    RagdollCarry _carry;
    engine::Vec3 _startLocalPos{0};
};

}  // namespace game
