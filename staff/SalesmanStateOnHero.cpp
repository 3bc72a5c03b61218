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
}

void SalesmanStateOnHero::Enter() {
    State::Enter();
    _currentState = ThingState::FlyToTarget;
    _timeStateTransition = engine::Time::now();
    if (_body) {
        _startPosition = _body->position();
        _startRotation = _body->rotation();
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
    if (_currentState == ThingState::FlyToTarget) {
        const float k = std::clamp((engine::Time::now() - _timeStateTransition) * kFlightRate, 0.0f, 1.0f);
        _body->movePosition(engine::lerp(_startPosition, target, k));
        _body->moveRotation(engine::slerp(_startRotation, CarriedRotation(), k));
        const engine::Vec3 gap = target - _body->position();
        if (glm::dot(gap, gap) < kArrivedSquared) {
            _currentState = ThingState::FollowTarget;
            _timeStateTransition = engine::Time::now();
        }
        return;
    }
    _body->movePosition(target);
    _body->moveRotation(CarriedRotation());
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
