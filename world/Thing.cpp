#include "world/Thing.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "flow/Locator.h"
#include "model/GameSession.h"
#include "model/MyVibration.h"
#include "model/Settings.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

// A random horizontal direction of length 1 (0 when the draw is the centre).
engine::Vec3 randomHorizontal() {
    const engine::Vec2 draw = engine::random::insideUnitCircle();
    const float length = glm::length(draw);
    return length > 0 ? engine::Vec3{draw.x / length, 0, draw.y / length} : engine::Vec3{0};
}

void lightImpact(engine::World& world) {
    if (Settings::VibrationEnabled(world)) MyVibration::Haptic(world, MyHapticTypes::LightImpact);
}

}  // namespace

void Thing::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_progressBar", _progressBar);
    engine::describeField(visitor, "_yOffset", _yOffset);
    engine::describeField(visitor, "_thingForceOnEnable", _thingForceOnEnable);
    engine::describeField(visitor, "_delayActiveOnEnable", _delayActiveOnEnable);
    engine::describeField(visitor, "_jumpPower", _jumpPower);
    engine::describeField(visitor, "_jumpDuration", _jumpDuration);
}

std::optional<engine::DataProblem> Thing::checkData() const {
    if (sceneObject().getComponent<engine::RigidBody>() == nullptr) {
        return engine::DataProblem{"_body", "a good needs a RigidBody on its own object"};
    }
    if (sceneObject().getComponent<engine::Collider>() == nullptr) {
        return engine::DataProblem{"_collider", "a good needs a collider on its own object"};
    }
    return std::nullopt;
}

void Thing::onCreate() {
    _body = sceneObject().getComponent<engine::RigidBody>();
    _collider = sceneObject().getComponent<engine::Collider>();
}

void Thing::onStart() {
    GameSession* session = GameSession::Instance(world());
    if (session == nullptr) {
        engine::log::error("[Thing] No GameSession in the scene; '{}' fills its bar in {} s.", sceneObject().path(),
                           _barSpeed);
        return;
    }
    _trash.Retain(session->StatsModel().SubscribeOnUpgraded(Handler<StatId>(this, &Thing::OnHeroUpgraded)));
    OnHeroUpgraded(StatId::Strength);
}

void Thing::onDestroy() {
    _jump.kill();
    _trash.Dispose();
}

void Thing::OnHeroUpgraded(StatId id) {
    if (id != StatId::Strength) return;
    _barSpeed = GameSession::Instance(world())->StatsModel().GetLevelDef(StatId::Strength, -1).Value();
}

bool Thing::CanTake() {
    _timeLastTryTake = engine::Time::now();
    return _currentProgress >= 1;
}

void Thing::onStep() {
    UpdateBar(engine::Time::fixedDeltaTime());
    if (_isInPickup) CapTumble();
    if (!_isConnected) return;
    if (_currentState == ThingState::FlyToTarget) {
        FlyStep();
    } else {
        FollowStep();
    }
}

void Thing::UpdateBar(float dt) {
    if (!_isActive) {
        ShowBar(false);
        _currentProgress = 0;
        return;
    }
    // A bar speed of 0 or less (a bad stat table) fills at once rather than dividing by it.
    const float rate = _barSpeed > 0 ? dt / _barSpeed : 1;
    if (engine::Time::now() < _timeLastTryTake + kAskMemory) {
        ShowBar(true);
        _currentProgress = std::min(_currentProgress + rate, 1.0f);
    } else {
        _currentProgress -= rate;
        if (_currentProgress <= 0) {
            _currentProgress = 0;
            ShowBar(false);
        }
    }
    if (ProgressBarWidget* bar = _progressBar.get()) bar->SetProgress(_currentProgress);
}

void Thing::ShowBar(bool shown) {
    if (ProgressBarWidget* bar = _progressBar.get()) {
        if (bar->sceneObject().activeSelf() != shown) bar->sceneObject().setActive(shown);
    }
}

void Thing::FlyStep() {
    engine::SceneObject* target = _target.get();
    engine::RigidBody* body = _body.get();
    if (target == nullptr || body == nullptr) return;
    const float elapsed = engine::Time::now() - _timeStateTransition;
    const float t = std::clamp(elapsed * kFlightSpeed, 0.0f, 1.0f);
    const engine::Vec3 point = target->position();
    body->movePosition(_startPosition + (point - _startPosition) * t);
    body->moveRotation(engine::slerp(_startRotation, target->rotation(), std::min(elapsed * kFlightSpeed, 1.0f)));
    const engine::Vec3 gap = point - body->position();
    if (glm::dot(gap, gap) < kArriveDistanceSquared) {
        _currentState = ThingState::FollowTarget;
        _timeStateTransition = engine::Time::now();
    }
}

void Thing::FollowStep() {
    engine::SceneObject* target = _target.get();
    engine::RigidBody* body = _body.get();
    if (target == nullptr || body == nullptr) return;
    body->movePosition(target->position());
    body->moveRotation(target->rotation());
}

void Thing::EnableAfterDelay() {
    stopRoutine(_activeRoutine);
    _activeRoutine = startRoutine(ActivateAfter(_delayActiveOnEnable));
    if (engine::RigidBody* body = _body.get()) body->setKinematic(false);
    Shove();
}

float Thing::BaseDepth() const {
    const engine::Collider* collider = _collider.get();
    return _yOffset * 0.5f - (collider != nullptr ? collider->center().y : 0.0f);
}

void Thing::Connect(engine::SceneObject& body) {
    if (engine::Collider* collider = _collider.get()) collider->setEnabled(false);
    _target = &body;
    _isActive = false;
    _isConnected = true;
    stopRoutine(_activeRoutine);
    engine::RigidBody* rigidBody = _body.get();
    if (rigidBody != nullptr) rigidBody->setKinematic(true);
    _currentState = ThingState::FlyToTarget;
    _timeStateTransition = engine::Time::now();
    _startPosition = rigidBody ? rigidBody->position() : sceneObject().position();
    _startRotation = rigidBody ? rigidBody->rotation() : sceneObject().rotation();
    if (RunTotals* totals = Locator::Totals(world())) ++totals->GoodsTaken;
    lightImpact(world());
}

void Thing::Disconnect(float delayInactive) {
    if (engine::Collider* collider = _collider.get()) collider->setEnabled(true);
    _isConnected = false;
    if (engine::RigidBody* body = _body.get()) {
        body->setKinematic(false);
        // A good on its way up to the stack moves at the flight's pace, several metres a second
        // upward: kept, it would sail over the walls. It drops from rest and the shove scatters it.
        body->setVelocity(engine::Vec3{0});
    }
    stopRoutine(_activeRoutine);
    _activeRoutine = startRoutine(ActivateAfter(delayInactive));
    Shove();
    lightImpact(world());
}

void Thing::GoToPickup(engine::SceneObject& endPos) {
    _isInPickup = true;
    _isConnected = false;
    if (engine::RigidBody* body = _body.get()) {
        body->setKinematic(true);
        body->setVelocity(engine::Vec3{0});
    }
    engine::tween::killTweensOf(sceneObject());
    // A plain pointer fits the callback's own storage, so the jump allocates nothing; the jump is
    // killed when this good goes.
    _jump = engine::tween::jump(sceneObject(), endPos.position(), _jumpPower, 1, _jumpDuration);
    _jump.ease(engine::Ease::Linear).onComplete([this] { Tumble(); });
    if (RunTotals* totals = Locator::Totals(world())) ++totals->GoodsDelivered;
    lightImpact(world());
}

void Thing::Tumble() {
    // Solid again only where it lands: a kinematic good jumping onto the drop spot would shove
    // through whatever lies there (a delivered salesman's limbs) as if it had no end of weight.
    if (engine::Collider* collider = _collider.get()) collider->setEnabled(true);
    engine::RigidBody* body = _body.get();
    if (body == nullptr) return;
    body->setKinematic(false);
    // The jump's last move leaves the body a kinematic speed of metres per frame: it lands at rest.
    body->setVelocity(engine::Vec3{0});
    body->setAngularVelocity(engine::Vec3{0});
    body->addForce(kPickupForce, engine::ForceMode::Force);
    // The tumble starts at the capped spin: a torque over one step would whirl the good at tens of
    // radians a second for that step and fling the goods it lands among.
    body->addTorque(engine::random::onUnitSphere() * kMaxTumbleSpeed, engine::ForceMode::VelocityChange);
}

void Thing::CapTumble() {
    engine::RigidBody* body = _body.get();
    if (body == nullptr || body->isKinematic() || body->isSleeping()) return;
    const engine::Vec3 spin = body->angularVelocity();
    const float speed = glm::length(spin);
    if (speed > kMaxTumbleSpeed) body->setAngularVelocity(spin * (kMaxTumbleSpeed / speed));
}

void Thing::Shove() {
    if (engine::RigidBody* body = _body.get()) {
        body->addForce(randomHorizontal() * _thingForceOnEnable, engine::ForceMode::Impulse);
    }
}

engine::Routine Thing::ActivateAfter(float seconds) {
    co_await engine::waitSeconds(seconds);
    _isActive = true;
}

}  // namespace game
