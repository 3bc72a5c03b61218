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
    // The move that takes his body, as it rides the stack, clear of the boards, racks and walls he
    // overlaps: none when he overlaps nothing; else over `heroHips`, or one to three steps beside
    // them, the first of those places that is clear (over the hips when none is). The stack rises past the racks beside
    // the hero, and a body that turns solid inside a board is pushed out of it part by part, off his joints (6 cm).
    engine::Vec3 ClearOfBoards(const engine::Vec3& heroHips) const;
    // Moves his whole body by `offset`, once he has left the stack (his hips no longer kinematic).
    void MoveOff(const engine::Vec3& offset) { _carry.Teleport(offset); }
    // Leaving the stack for the car's drop spot, his colliders stay off until `EnableColliders`.
    void KeepCollidersOff() { _keepCollidersOff = true; }
    void EnableColliders(bool enable);

private:
    bool OverlapsBoards(const engine::Vec3& shift) const;
    engine::Quat CarriedRotation() const;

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
    bool _keepCollidersOff = false;
    engine::Vec3 _startLocalPos{0};
};

}  // namespace game
