#pragma once

#include "core/CompositeDisposable.h"
#include "engine/content/DataCheck.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "model/StatId.h"
#include "ui/ProgressBarWidget.h"
#include "world/IDeliverable.h"
#include "world/ThingState.h"

namespace game {

// One good: a small rigid body that stands on its rack until the rack breaks, then lies loose where
// the hero can take it. Taking holds: while the stack keeps asking CanTake, a take bar above the good
// fills in `_barSpeed` seconds (the Strength stat); a full bar lets the stack take it. Carried, it
// flies to its slot in a third of a second and then follows it; delivered, it jumps onto the pickup's
// drop spot and tumbles off toward −X; dropped by a club blow, it is takeable again after a delay.
class Thing : public engine::Component, public IDeliverable, public engine::DataCheck {
public:
    static constexpr float kDefaultYOffset = 0.5f;
    static constexpr float kDefaultDelayActiveOnEnable = 0.5f;
    static constexpr float kDefaultJumpPower = 10;
    static constexpr float kDefaultJumpDuration = 0.3f;
    // The stack's question keeps the bar filling for this long.
    static constexpr float kAskMemory = 0.1f;
    // Squared distance to the carry point at which the flight turns into following.
    static constexpr float kArriveDistanceSquared = 0.1f;
    // The flight takes 1 / kFlightSpeed seconds.
    static constexpr float kFlightSpeed = 3;
    static constexpr engine::Vec3 kPickupForce{-50, 0, 0};
    // A delivered good starts its tumble at this spin (radians per second) and never spins faster: a
    // free spin rolls a light good like a wheel across the map.
    static constexpr float kMaxTumbleSpeed = 7;

    void describe(engine::FieldVisitor& visitor) override;
    std::optional<engine::DataProblem> checkData() const override;
    void onCreate() override;
    void onStart() override;
    void onStep() override;
    void onDestroy() override;

    // Released by its broken rack: dynamic, shoved, takeable after `_delayActiveOnEnable`.
    void EnableAfterDelay();
    // The stack takes it; `body` is the carry point of its slot.
    void Connect(engine::SceneObject& body);
    // Falls off the stack; takeable again after `delayInactive` seconds.
    void Disconnect(float delayInactive);
    // Delivered: jumps onto `endPos`, then tumbles off it.
    void GoToPickup(engine::SceneObject& endPos) override;

    // Records the question (which keeps the bar filling) and answers whether the bar is full.
    bool CanTake();
    bool IsActive() const { return _isActive; }
    float YOffset() const { return _yOffset; }
    // How far its origin lies above its bottom: half its height (`_yOffset`) less its collider's
    // offset, for the goods' shape centred on their origin or raised a little from it.
    float BaseDepth() const;
    bool IsConnected() const { return _isConnected; }
    bool IsInPickup() const { return _isInPickup; }
    ThingState CurrentState() const { return _currentState; }
    float CurrentProgress() const { return _currentProgress; }
    float BarSpeed() const { return _barSpeed; }
    engine::RigidBody* Body() const { return _body.get(); }

private:
    void OnHeroUpgraded(StatId id);
    void UpdateBar(float dt);
    void FlyStep();
    void FollowStep();
    void Shove();
    void ShowBar(bool shown);
    engine::Routine ActivateAfter(float seconds);
    void Tumble();
    void CapTumble();

    engine::Handle<ProgressBarWidget> _progressBar;
    float _barSpeed = 1;
    float _yOffset = kDefaultYOffset;
    float _thingForceOnEnable = 0;
    float _delayActiveOnEnable = kDefaultDelayActiveOnEnable;
    float _jumpPower = kDefaultJumpPower;
    float _jumpDuration = kDefaultJumpDuration;
    // The jump onto the drop spot; it calls back into this good, so it dies with it.
    engine::Tween _jump;
    bool _isActive = false;
    bool _isInPickup = false;
    engine::Handle<engine::RigidBody> _body;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<engine::SceneObject> _target;
    bool _isConnected = false;
    ThingState _currentState = ThingState::FlyToTarget;
    float _timeStateTransition = 0;
    engine::Quat _startRotation = engine::identityRotation();
    engine::Vec3 _startPosition{0};
    float _timeLastTryTake = 0;
    float _currentProgress = 0;
    engine::RoutineHandle _activeRoutine;
    CompositeDisposable _trash;
};

}  // namespace game
