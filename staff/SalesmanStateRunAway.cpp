/*
 * Points a salesman away from the hero in each logic update and returns him to his round once he
 * is far enough away or there is no hero position.
 */
#include "staff/SalesmanStateRunAway.h"

#include "engine/scene/Fields.h"
#include "staff/SalesmanController.h"
#include "staff/StaffRoute.h"

#include <glm/geometric.hpp>

namespace game {

void SalesmanStateRunAway::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_breakAwayDist", _breakAwayDist);
}

void SalesmanStateRunAway::LogicUpdate() {
    State::LogicUpdate();
    const std::optional<engine::Vec3> hero = Target->HeroHipsPosition();
    if (!hero) {
        StateMachine->ChangeState(&Target->StateMovePointByPoint);
        return;
    }
    engine::Vec3 v = Target->HipsPosition() - *hero;
    // Measured with height still included. The default 5 lies above the round's 4, which keeps him
    // from flipping between the states at one distance.
    if (glm::length(v) > _breakAwayDist) StateMachine->ChangeState(&Target->StateMovePointByPoint);
    v.y = 0;
    Target->PhysicsMovement().SetDirection(NormalizedOrZero(v));
}

}  // namespace game
