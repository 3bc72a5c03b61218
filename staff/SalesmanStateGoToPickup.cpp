#include "staff/SalesmanStateGoToPickup.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "model/MyVibration.h"
#include "staff/SalesmanController.h"
#include "staff/StaffTotals.h"
#include "world/ShopLayers.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace game {

namespace {
// The landing push sends him off the drop spot toward world −X, spinning.
const engine::Vec3 kLandingPush{-50, 0, 0};
constexpr float kLandingTorque = 100;
constexpr float kJumpHeight = 1;
}  // namespace

void SalesmanStateGoToPickup::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_jumpDuration", _jumpDuration);
}

void SalesmanStateGoToPickup::Init(SalesmanController* target, Machine* stateMachine) {
    State::Init(target, stateMachine);
    _body = Target->PhysicsAnimator().HipsBody();
    _bodyParts = Target->PhysicsAnimator().Ragdoll().Bodies();
    _carry.Bind(_body.get(), _bodyParts);
    _isCurrentState = false;
    // His own collider and his limbs' move to the delivered layer with him.
    _layered.clear();
    _layered.emplace_back(&Target->sceneObject());
    for (const engine::Handle<engine::RigidBody>& part : _bodyParts) {
        if (engine::RigidBody* body = part.get()) _layered.emplace_back(&body->sceneObject());
    }
}

void SalesmanStateGoToPickup::Enter() {
    State::Enter();
    _isCurrentState = true;
    CountInTotals(Target->world(), &RunTotals::SalesmenDelivered);
    if (!_body) return;
    _carry.Begin();
    _body->setKinematic(true);
    _body->setVelocity(engine::Vec3{0});
    engine::tween::killTweensOf(_body->sceneObject());
    if (!_endPos) {
        engine::log::error("[SalesmanStateGoToPickup] No landing point was set; {} drops where he is",
                           Target->sceneObject().path());
        OnJumpEnd();
    } else {
        _isJumping = true;
        _isOnSpot = false;
        _jumpStartTime = engine::Time::nowPrecise();
        _jumpStart = _body->position();
        _jumpEnd = _endPos->position();
    }
    MyVibration::Haptic(Target->world(), MyHapticTypes::LightImpact);
}

void SalesmanStateGoToPickup::JoinDelivered() {
    for (const engine::Handle<engine::SceneObject>& object : _layered) {
        if (engine::SceneObject* live = object.get()) live->setLayer(ShopLayers::kDeliveredSalesman);
    }
}

engine::Vec3 SalesmanStateGoToPickup::JumpPosition(float progress) const {
    return engine::lerp(_jumpStart, _jumpEnd, progress) +
           engine::Vec3{0, kJumpHeight * 4 * progress * (1 - progress), 0};
}

void SalesmanStateGoToPickup::PhysicsUpdate() {
    State::PhysicsUpdate();
    if (!_isJumping || !_body) return;
    if (_isOnSpot) {
        _isJumping = false;
        OnJumpEnd();
        return;
    }
    const double elapsed = engine::Time::nowPrecise() - _jumpStartTime;
    const float progress =
        _jumpDuration > 0 ? std::clamp(static_cast<float>(elapsed / _jumpDuration), 0.0f, 1.0f) : 1.0f;
    _carry.MoveTo(JumpPosition(progress), _body->rotation());
    _isOnSpot = progress >= 1;
}

void SalesmanStateGoToPickup::OnJumpEnd() {
    Target->StateOnHero.EnableColliders(true);
    if (!_body) return;
    _body->setKinematic(false);
    // The limbs trail the kinematic jump at its speed; a body that kept it would slide on for metres
    // (and off the edge of a small floor), so the whole body lands from rest. The landing push and
    // spin go to the whole body as one, by mass, so that they throw him off the spot without
    // tearing his hips away from his limbs.
    float mass = 0;
    engine::Vec3 center{0};
    for (const engine::Handle<engine::RigidBody>& handle : _bodyParts) {
        if (engine::RigidBody* part = handle.get()) {
            part->setVelocity(engine::Vec3{0});
            part->setAngularVelocity(engine::Vec3{0});
            mass += part->mass();
            center += part->worldCenterOfMass() * part->mass();
        }
    }
    if (mass <= 0) return;
    center /= mass;
    const float step = engine::Time::fixedDeltaTime();
    const engine::Vec3 push = kLandingPush * step / mass;
    const engine::Vec3 spin = WholeBodySpin(center, kLandingTorque * engine::random::onUnitSphere() * step);
    for (const engine::Handle<engine::RigidBody>& handle : _bodyParts) {
        if (engine::RigidBody* part = handle.get()) {
            part->setVelocity(push + glm::cross(spin, part->worldCenterOfMass() - center));
            part->setAngularVelocity(spin);
        }
    }
}

engine::Vec3 SalesmanStateGoToPickup::WholeBodySpin(const engine::Vec3& center,
                                                    const engine::Vec3& angularImpulse) const {
    // The body's inertia about its centre of mass, each part a point mass with a little inertia of
    // its own (about that of a 10 cm ball).
    engine::Mat3 inertia{0};
    for (const engine::Handle<engine::RigidBody>& handle : _bodyParts) {
        if (const engine::RigidBody* part = handle.get()) {
            const engine::Vec3 d = part->worldCenterOfMass() - center;
            const float m = part->mass();
            inertia += m * (glm::dot(d, d) + 0.004f) * engine::Mat3(1.0f) - m * glm::outerProduct(d, d);
        }
    }
    return glm::inverse(inertia) * angularImpulse;
}

void SalesmanStateGoToPickup::Exit() {
    State::Exit();
    _isCurrentState = false;
}

}  // namespace game
