#include "staff/SalesmanStateOnHero.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "staff/SalesmanController.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {
// The flight onto the carry point takes a third of a second at most.
constexpr float kFlightRate = 3;
// Squared distance from the carry point at which the flight ends early.
constexpr float kArrivedSquared = 0.1f;
}  // namespace

void SalesmanStateOnHero::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_offset", _offset);
    engine::describeField(visitor, "_addRotate", _addRotate);
}

void SalesmanStateOnHero::Init(SalesmanController* target, Machine* stateMachine) {
    State::Init(target, stateMachine);
    _body = Target->PhysicsAnimator().HipsBody();
    // His own collider (the one the grab zone and the punch find) and his limbs' go off together,
    // so that nothing of a carried salesman shoves the hero.
    _salesmanColliders.clear();
    std::vector<engine::Collider*> own;
    Target->sceneObject().getComponents(own);
    for (engine::Collider* collider : own) _salesmanColliders.emplace_back(collider);
    for (const engine::Handle<engine::JointTarget>& joint : Target->PhysicsAnimator().Ragdoll().All()) {
        if (auto* part = dynamic_cast<engine::Component*>(joint.get())) {
            std::vector<engine::Collider*> colliders;
            part->sceneObject().getComponents(colliders);
            for (engine::Collider* collider : colliders) _salesmanColliders.emplace_back(collider);
        }
    }
    _carry.Bind(_body.get(), Target->PhysicsAnimator().Ragdoll().Bodies());
}

void SalesmanStateOnHero::Enter() {
    State::Enter();
    _currentState = ThingState::FlyToTarget;
    _timeStateTransition = engine::Time::now();
    _flightProgress = 0;
    if (_body) {
        _startPosition = _body->position();
        _carry.Begin();
        _body->setKinematic(true);
    }
    EnableColliders(false);
    if (_point) _startLocalPos = _point->localPosition();
}

engine::Quat SalesmanStateOnHero::CarriedRotation() const {
    return engine::fromEuler(engine::toEuler(_point->rotation()) + _addRotate);
}

void SalesmanStateOnHero::PhysicsUpdate() {
    State::PhysicsUpdate();
    if (!_point || !_body) return;
    _point->setLocalPosition(_startLocalPos + _offset);
    const engine::Vec3 target = _point->position();
    // The hips keep to the flight's path until it is done, though he counts as following once he is
    // close: a last leap onto the point would move the hips 0.3 m in one step, away from his limbs.
    const float k = std::clamp((engine::Time::now() - _timeStateTransition) * kFlightRate, 0.0f, 1.0f);
    // The turn goes on from where the hips stand, by this step's share of what is left: a blend
    // from the rotation at the start would flip to the other way round, a half turn in one step,
    // when the hero turns far enough while the salesman flies.
    const float share = _flightProgress < 1 ? (k - _flightProgress) / (1 - _flightProgress) : 1.0f;
    _flightProgress = k;
    _carry.MoveTo(engine::lerp(_startPosition, target, k), engine::slerp(_body->rotation(), CarriedRotation(), share));
    if (_currentState == ThingState::FlyToTarget) {
        const engine::Vec3 gap = target - _body->position();
        if (glm::dot(gap, gap) < kArrivedSquared) _currentState = ThingState::FollowTarget;
    }
}

void SalesmanStateOnHero::Exit() {
    State::Exit();
    if (_body) _body->setKinematic(false);
    EnableColliders(true);
}

void SalesmanStateOnHero::EnableColliders(bool enable) {
    for (const engine::Handle<engine::Collider>& collider : _salesmanColliders) {
        if (engine::Collider* live = collider.get()) live->setEnabled(enable);
    }
}

}  // namespace game
