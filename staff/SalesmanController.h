#pragma once

#include "core/CompositeDisposable.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "model/StatId.h"
#include "staff/SalesmanPhysicsAnimatorModule.h"
#include "staff/SalesmanPhysicsMovementModule.h"
#include "staff/SalesmanStateGoToPickup.h"
#include "staff/SalesmanStateInStun.h"
#include "staff/SalesmanStateMachine.h"
#include "staff/SalesmanStateMovePointByPoint.h"
#include "staff/SalesmanStateOnHero.h"
#include "staff/SalesmanStateRunAway.h"
#include "staff/SalesmanStunModule.h"
#include "world/IDeliverable.h"
#include "world/ISalesman.h"

#include <array>
#include <optional>

namespace game {

class ProgressBarWidget;

// A shop salesman: the component on a child of his hips, beside the collider through which the hero's
// grab zone and punch find him. It owns his stun, movement and animation modules and his five
// behaviour states, forwards the host's calls to them in that order, and runs his take bar, which
// fills while he lies stunned and the hero's stack keeps asking for him. The stack, the punch, the
// club hit and the pickup point reach him through his interfaces.
class SalesmanController : public engine::Component, public ISalesman, public IDeliverable {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onDestroy() override;

    SalesmanStunModule& Stun() { return _stun; }
    SalesmanPhysicsMovementModule& PhysicsMovement() { return _physicsMovement; }
    SalesmanPhysicsAnimatorModule& PhysicsAnimator() { return _physicsAnimator; }

    // Records the question, then answers whether the take bar is full.
    bool CanTake() override;
    bool IsInStun() const override { return StateInStun.IsCurrentState(); }
    bool CanHeroTake() const override { return StateInStun.CanHeroTake(); }
    void TryHeroTake(engine::SceneObject& slot) override { HeroTake(slot); }
    float StackYOffset() const override { return StateInStun.YOffset(); }
    // The hero's kick: knocks him down, unless he is already being thrown onto the pickup point.
    void HeroPunch() override;
    // A club blow on the hero who carried him: he falls off the stack, clear of any board his body
    // overlaps up there, and is stunned anew.
    void DropFromStack() override;
    // The pickup point takes him: he jumps onto `destPoint`.
    void GoToPickup(engine::SceneObject& destPoint) override;
    void HeroTake(engine::SceneObject& point);

    float CurrentProgress() const { return _currentProgress; }
    float BarSpeed() const { return _barSpeed; }
    // The hips body's position (the object's own without a body).
    engine::Vec3 HipsPosition() const override;
    // The hero's hips, or nothing without a hero.
    std::optional<engine::Vec3> HeroHipsPosition() const;
    // 3D distance between his hips and the hero's; without a hero he is infinitely far.
    float DistanceToHero() const;
    // The class name of the current state; empty before the first frame.
    const char* CurrentStateName() const;

    SalesmanStateMachine SalesmanSM;
    SalesmanStateInStun StateInStun;
    SalesmanStateMovePointByPoint StateMovePointByPoint;
    SalesmanStateOnHero StateOnHero;
    SalesmanStateRunAway StateRunAway;
    SalesmanStateGoToPickup StateGoToPickup;

private:
    void OnHeroUpgraded(StatId id);
    void StartSalesmanStateMachine();
    void TakeProgressStep();
    void ShowBar(bool show);
    // Stun, movement, animator: the order the host calls reach them.
    std::array<Module<SalesmanController>*, 3> Modules() { return {&_stun, &_physicsMovement, &_physicsAnimator}; }

    engine::Handle<ProgressBarWidget> _progressBar;
    float _barSpeed = 1;
    SalesmanStunModule _stun;
    SalesmanPhysicsMovementModule _physicsMovement;
    SalesmanPhysicsAnimatorModule _physicsAnimator;
    CompositeDisposable _trash;
    float _timeLastTryTake = 0;
    float _currentProgress = 0;
};

}  // namespace game
