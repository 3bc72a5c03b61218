#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "staff/SecurityPhysicsAnimatorModule.h"
#include "staff/SecurityPhysicsMovementModule.h"
#include "staff/SecurityPunchModule.h"
#include "staff/SecurityStateChaseToHero.h"
#include "staff/SecurityStateMachine.h"
#include "staff/SecurityStateMovePointByPoint.h"

#include <array>

namespace game {

// A security guard: the root component that owns his animation, movement and club modules and his
// two behaviour states, and forwards the host's calls to them in that order.
class SecurityController : public engine::Component {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onDestroy() override;

    SecurityPhysicsAnimatorModule& PhysicsAnimator() { return _physicsAnimator; }
    SecurityPhysicsMovementModule& PhysicsMovement() { return _physicsMovement; }
    SecurityPunchModule& PunchModule() { return _punchModule; }

    // The hero is in the shop with at least one item on his stack.
    bool HeroIsStealing() const;
    // The hips body's position (the object's own without a body).
    engine::Vec3 HipsPosition() const;
    // The class name of the current state; empty before the first frame.
    const char* CurrentStateName() const;

    SecurityStateMachine SecuritySM;
    SecurityStateChaseToHero StateChaseToHero;
    SecurityStateMovePointByPoint StateMovePointByPoint;

private:
    // Animator, movement, club: the order the host calls reach them.
    std::array<Module<SecurityController>*, 3> Modules() {
        return {&_physicsAnimator, &_physicsMovement, &_punchModule};
    }

    SecurityPhysicsAnimatorModule _physicsAnimator;
    SecurityPhysicsMovementModule _physicsMovement;
    SecurityPunchModule _punchModule;
};

}  // namespace game
