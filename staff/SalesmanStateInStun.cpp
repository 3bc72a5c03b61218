/*
 * Stops a salesman, curls him up and times both ways out of the stun from the moment he entered
 * it. `LogicUpdate` gets him up and back to his round, while `TryHeroTake` passes him to the
 * carrying state.
 */
#include "staff/SalesmanStateInStun.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "staff/SalesmanController.h"
#include "staff/StaffTotals.h"

namespace game {

void SalesmanStateInStun::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_yOffset", _yOffset);
    engine::describeField(visitor, "_delayBeforeHeroTake", _delayBeforeHeroTake);
    engine::describeField(visitor, "_delayBeforeUp", _delayBeforeUp);
    engine::describeField(visitor, "IsUpEnable", IsUpEnable);
}

void SalesmanStateInStun::Enter() {
    State::Enter();
    _timeStartState = engine::Time::now();
    Target->PhysicsMovement().SetDirection(engine::Vec3{0});
    Target->Stun().SetIsEmbryoPoseEnable(true);
    _isCurrentState = true;
    CountInTotals(Target->world(), &RunTotals::SalesmenStunned);
}

void SalesmanStateInStun::LogicUpdate() {
    State::LogicUpdate();
    // With the default delay he gets up in the first update at least 2 s after the fall; with
    // `IsUpEnable` off he lies until he is taken.
    if (engine::Time::now() >= _timeStartState + _delayBeforeUp && IsUpEnable) {
        // The curl is released here and not in `Exit`, so a salesman taken by the hero stays
        // curled up.
        Target->Stun().SetIsEmbryoPoseEnable(false);
        StateMachine->ChangeState(&Target->StateMovePointByPoint);
    }
}

void SalesmanStateInStun::Exit() {
    State::Exit();
    _isCurrentState = false;
}

bool SalesmanStateInStun::CanHeroTake() const { return _timeStartState + _delayBeforeHeroTake < engine::Time::now(); }

void SalesmanStateInStun::TryHeroTake(engine::SceneObject& point) {
    if (engine::Time::now() < _timeStartState + _delayBeforeHeroTake) return;
    // The point goes in before the change of state, because the carrying state's `Enter` reads its
    // local position.
    Target->StateOnHero.SetPoint(point);
    StateMachine->ChangeState(&Target->StateOnHero);
    CountInTotals(Target->world(), &RunTotals::SalesmenTaken);
}

}  // namespace game
