#include "hero/HeroPhysicsMovementModule.h"

#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "hero/HeroController.h"
#include "input/InputManager.h"
#include "model/GameSession.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kNoDirection = 1e-10f;
// The fastest the heading turns, in radians per second.
constexpr float kMostTurnSpeed = 5;

// Every body part at rest: a hero set back from a fall must not keep his falling speed.
void stopBodies(engine::SceneObject& object) {
    if (auto* body = object.getComponent<engine::RigidBody>()) {
        body->setVelocity(engine::Vec3(0));
        body->setAngularVelocity(engine::Vec3(0));
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) stopBodies(object.child(i));
}

}  // namespace

void HeroPhysicsMovementModule::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_startSpeed", _startSpeed, engine::limits::kSpeed);
    engine::describeField(visitor, "_startRotationSpeed", _startRotationSpeed, engine::limits::kSpeed);
    engine::describeField(visitor, "_invertModeOne", _invertModeOne);
    engine::describeField(visitor, "_invertModeTwo", _invertModeTwo);
    engine::describeField(visitor, "_invertY", _invertY);
}

void HeroPhysicsMovementModule::Init(HeroController* target) {
    Module::Init(target);
    GameSession* session = GameSession::Instance(target->world());
    if (!session) {
        engine::log::error("[HeroPhysicsMovementModule] No GameSession in the scene; the hero's speed stays 0");
        return;
    }
    _trash.Retain(
        session->StatsModel().SubscribeOnUpgraded(Handler<StatId>(this, &HeroPhysicsMovementModule::OnHeroUpgraded)));
    OnHeroUpgraded(StatId::Speed);
}

void HeroPhysicsMovementModule::OnHeroUpgraded(StatId id) {
    if (id != StatId::Speed) return;
    _speedModifier = GameSession::Instance(Target->world())->StatsModel().GetValue(StatId::Speed, -1);
    Target->HeroPhysicsAnimator().SetRunSpeed(_startSpeed * _speedModifier);
}

engine::Vec3 HeroPhysicsMovementModule::CalculateDirection(const engine::Vec2& input) const {
    const float a = _invertY ? input.y : input.x;
    const float b = _invertY ? input.x : input.y;
    return {_invertModeOne ? -a : a, 0, _invertModeTwo ? -b : b};
}

void HeroPhysicsMovementModule::StepUpdate() {
    Module::StepUpdate();
    const InputManager* input = InputManager::Instance(Target->world());
    const engine::Vec2 joystick = input ? input->CurrentDirection() : engine::Vec2(0, 0);
    _direction = CalculateDirection(joystick);
    Target->HeroPhysicsAnimator().SetMovespeed(glm::length(joystick));
    _velocityVector = _direction * _startSpeed * _speedModifier;
    if (glm::dot(_direction, _direction) < kNoDirection) return;

    engine::RigidBody& hips = HipsBody();
    hips.addForce(_velocityVector - hips.velocity(), engine::ForceMode::Impulse);

    // The hips joint's frame is turned half round X, so its turns about Y run the other way round:
    // the heading toward the direction is the yaw of the look rotation with X negated.
    const engine::Quat look = engine::lookRotation({-_direction.x, _direction.y, _direction.z});
    _updatedRotation = engine::fromEuler({0, engine::toEuler(look).y, 0});
    engine::JointTarget& joint = *HipsJoint();
    const engine::Quat current = joint.targetRotation();
    const float step = engine::Time::fixedDeltaTime();
    float share = _startRotationSpeed * step;
    // The share of what is left turns a reversal a third of a radian a step (16 rad/s); the stiff
    // hips drive spins the whole body that fast, and his arms swung 4 to 6 cm off their joints. The
    // turn is capped: a half turn takes 0.6 s, a turn of less than 115 degrees is as fast as before.
    const float left = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(current, _updatedRotation))));
    if (left * share > kMostTurnSpeed * step) share = kMostTurnSpeed * step / left;
    joint.setTargetRotation(engine::slerp(current, _updatedRotation, share));
}

void HeroPhysicsMovementModule::DestroyModule() {
    Module::DestroyModule();
    _trash.Dispose();
}

void HeroPhysicsMovementModule::MoveTo(const engine::Vec3& endPos) {
    const engine::Vec3 h = HipsBody().position();
    engine::SceneObject& root = Target->CachedTransform();
    const engine::Vec3 r = root.position();
    const bool fallen = h.y < kFallenHeight;
    // The root moves by the hips' offset to the point; its height differs from the hips' by what he
    // climbed or fell since it was last placed, so it keeps its own height, and the hips theirs.
    root.setPosition({endPos.x - h.x + r.x, fallen ? endPos.y - h.y + r.y : r.y, endPos.z - h.z + r.z});
    if (fallen) stopBodies(root);
}

engine::RigidBody& HeroPhysicsMovementModule::HipsBody() const {
    engine::RigidBody* hips = Target->HeroPhysicsAnimator().HipsBody();
    if (!hips) throw engine::EmptyHandleError();
    return *hips;
}

engine::Handle<engine::JointTarget> HeroPhysicsMovementModule::HipsJoint() const {
    return Target->HeroPhysicsAnimator().HipsJoint();
}

}  // namespace game
