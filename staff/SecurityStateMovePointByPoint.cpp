/*
 * Walks a guard round his route and watches for a theft. Init collects the points, Enter picks the
 * nearest one to start from, and LogicUpdate heads for the current point and moves on to the next
 * once it is close enough. The theft check comes first in both Enter and LogicUpdate, so a chase
 * takes over before any walking is set up.
 */
#include "staff/SecurityStateMovePointByPoint.h"

#include "engine/scene/Fields.h"
#include "staff/SecurityController.h"

#include <glm/geometric.hpp>

namespace game {

void SecurityStateMovePointByPoint::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_arriveDistance", _arriveDistance);
    engine::describeField(visitor, "_pointsContainer", _pointsContainer);
}

void SecurityStateMovePointByPoint::Init(SecurityController* target, Machine* stateMachine) {
    State::Init(target, stateMachine);
    _points.Fill(_pointsContainer);
}

// A change of state here ends the operation at once: the guard's rule.
void SecurityStateMovePointByPoint::Enter() {
    State::Enter();
    if (Target->HeroIsStealing()) {
        StateMachine->ChangeState(&Target->StateChaseToHero);
        return;
    }
    _currentPointIndex = _points.NearestIndex(Target->HipsPosition());
    Target->PhysicsAnimator().SetRightArmAnimEnable(true);
}

void SecurityStateMovePointByPoint::LogicUpdate() {
    State::LogicUpdate();
    if (Target->HeroIsStealing()) {
        StateMachine->ChangeState(&Target->StateChaseToHero);
        return;
    }
    const engine::Vec3 v = _points.FlatOffset(_currentPointIndex, Target->HipsPosition());
    Target->PhysicsMovement().SetDirection(NormalizedOrZero(v));
    // An empty route has a zero offset, which would pass for an arrival, hence the count check. A
    // point that is gone also gives zero, so it counts as reached and the round goes on to the
    // next.
    if (_points.Count() > 0 && glm::dot(v, v) < _arriveDistance * _arriveDistance) {
        _currentPointIndex = _points.Next(_currentPointIndex);
    }
}

}  // namespace game
