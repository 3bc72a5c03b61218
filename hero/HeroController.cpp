#include "hero/HeroController.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"

#include <glm/geometric.hpp>

namespace game {

void HeroController::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_heroPhysicsAnimator", _heroPhysicsAnimator);
    engine::describeField(visitor, "_heroPhysicsMovement", _heroPhysicsMovement);
}

void HeroController::onStart() {
    _heroPhysicsAnimator.Init(this);
    _heroPhysicsMovement.Init(this);
}

void HeroController::onFrame() {
    if (_heroPhysicsAnimator.IsBound()) _heroPhysicsAnimator.FrameUpdate();
    if (_heroPhysicsMovement.IsBound()) _heroPhysicsMovement.FrameUpdate();
}

void HeroController::onStep() {
    if (_heroPhysicsAnimator.IsBound()) _heroPhysicsAnimator.StepUpdate();
    if (_heroPhysicsMovement.IsBound()) _heroPhysicsMovement.StepUpdate();
}

void HeroController::onDestroy() {
    _heroPhysicsAnimator.DestroyModule();
    _heroPhysicsMovement.DestroyModule();
}

void HeroController::MoveTo(const engine::Vec3& position) { _heroPhysicsMovement.MoveTo(position); }

engine::Vec3 HeroController::HipsPosition() const {
    const engine::RigidBody* hips = _heroPhysicsAnimator.HipsBody();
    return hips ? hips->position() : sceneObject().position();
}

// The carried stack arrives with the shop; until then the hero never holds anything.
bool HeroController::HaveThing() const { return false; }

engine::Handle<engine::SceneObject> HeroController::GiveAwayThing() { return {}; }

void HeroController::SecurityPunch(const engine::Vec3& securityPosition, float punchForce) {
    engine::RigidBody* hips = _heroPhysicsAnimator.HipsBody();
    if (hips == nullptr) return;
    const engine::Vec3 h = hips->position();
    engine::Vec3 away{h.x - securityPosition.x, 0, h.z - securityPosition.z};
    const float length = glm::length(away);
    // A guard standing on the hips has no direction to push in.
    away = length < 1e-5f ? engine::Vec3{0} : away / length;
    hips->addForce(away * punchForce, engine::ForceMode::Impulse);
}

engine::SceneObject& HeroController::CachedTransform() {
    if (!_cachedTransform) _cachedTransform = &sceneObject();
    return *_cachedTransform;
}

}  // namespace game
