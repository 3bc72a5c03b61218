/*
 * Steers a salesman along his route by setting a new direction in each logic update, and hands
 * over to the running state when the hero is too close. `Init` fills the route from its container,
 * and `Enter` picks the nearest point to start from.
 */
#include "staff/SalesmanStateMovePointByPoint.h"

#include "engine/scene/Fields.h"
#include "staff/SalesmanController.h"

#include <glm/geometric.hpp>

namespace game {

void SalesmanStateMovePointByPoint::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_minDistToHero", _minDistToHero);
    engine::describeField(visitor, "_arriveDistance", _arriveDistance);
    engine::describeField(visitor, "_pointsContainer", _pointsContainer);
}

void SalesmanStateMovePointByPoint::Init(SalesmanController* target, Machine* stateMachine) {
    State::Init(target, stateMachine);
    _points.Fill(_pointsContainer);
}

// A change of state here lets the rest of the operation run: the salesman's rule.
void SalesmanStateMovePointByPoint::Enter() {
    State::Enter();
    if (Target->DistanceToHero() < _minDistToHero) StateMachine->ChangeState(&Target->StateRunAway);
    _currentPointIndex = _points.NearestIndex(Target->HipsPosition());
}

void SalesmanStateMovePointByPoint::LogicUpdate() {
    State::LogicUpdate();
    if (Target->DistanceToHero() < _minDistToHero) StateMachine->ChangeState(&Target->StateRunAway);
    const engine::Vec3 v = _points.FlatOffset(_currentPointIndex, Target->HipsPosition());
    Target->PhysicsMovement().SetDirection(NormalizedOrZero(v));
    // Compares squares to avoid a root: the default 0.5 gives 0.25. An empty route never advances
    // the index. The next point steers him from the following update on, as this update's
    // direction is already set.
    if (_points.Count() > 0 && glm::dot(v, v) < _arriveDistance * _arriveDistance) {
        _currentPointIndex = _points.Next(_currentPointIndex);
    }
}

}  // namespace game
