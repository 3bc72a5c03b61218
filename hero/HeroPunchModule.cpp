/*
 * Decides when the hero kicks and what the kick strikes. The trigger only stamps the time of the
 * last contact; StepUpdate turns a recent stamp into a Strike routine once the delay between
 * punches has passed. Strike takes the left leg from the animation, calls Hit halfway through and
 * gives the leg back. Hit looks for colliders itself and strikes at most one target.
 */
#include "hero/HeroPunchModule.h"

#include "core/Pool.h"
#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "hero/HeroController.h"
#include "world/ISalesman.h"
#include "world/Rack.h"

#include <glm/geometric.hpp>

#include <array>
#include <cstdint>

namespace game {

void HeroPunchModule::describe(engine::FieldVisitor& visitor) {
    engine::describeRequired(visitor, "_rackTrigger", _rackTrigger);
    engine::describeField(visitor, "_capsuleCenter1", _capsuleCenter1);
    engine::describeField(visitor, "_capsuleCenter2", _capsuleCenter2);
    engine::describeField(visitor, "_capsuleRadius", _capsuleRadius);
    engine::describeField(visitor, "_rackLayer", _rackLayer);
    engine::describeField(visitor, "_delayBetweenPunch", _delayBetweenPunch);
    engine::describeField(visitor, "_delayBeforeHit", _delayBeforeHit);
    engine::describeField(visitor, "_leftLegRotationInPunch", _leftLegRotationInPunch);
    engine::describeField(visitor, "_particlesTemplate", _particlesTemplate);
}

void HeroPunchModule::Init(HeroController* target) {
    Module::Init(target);
    if (StayTrigger* trigger = _rackTrigger.get()) {
        trigger->OnInteractObject.Add(Handler<engine::SceneObject&>(this, &HeroPunchModule::OnRackStay));
    } else {
        engine::log::error("[HeroPunchModule] '{}' has no _rackTrigger; the hero never kicks.",
                           target->sceneObject().path());
    }
}

void HeroPunchModule::DestroyModule() {
    Module::DestroyModule();
    if (StayTrigger* trigger = _rackTrigger.get()) {
        trigger->OnInteractObject.Remove(Handler<engine::SceneObject&>(this, &HeroPunchModule::OnRackStay));
    }
}

// Which object was touched does not matter, since Hit makes its own query when the blow lands.
void HeroPunchModule::OnRackStay(engine::SceneObject&) { _timeLastRackStay = engine::Time::now(); }

void HeroPunchModule::StepUpdate() {
    Module::StepUpdate();
    const float now = engine::Time::now();
    // The delay runs from the start of the last strike, not from its hit: with a delay of 1 and a
    // strike begun at 10, the next can start at 11.
    if (now < _timeLastPunch + _delayBetweenPunch) return;
    // A contact counts for kRackMemory after its stamp, so a short gap between trigger reports
    // does not hold back the kick.
    if (_timeLastRackStay + kRackMemory < now) return;
    // A strike still running does not finish: the new one takes the leg over.
    Target->stopRoutine(_punchRoutine);
    _punchRoutine = Target->startRoutine(Strike());
    _timeLastPunch = now;
}

// With a `_delayBeforeHit` of 0.4 the hit lands at 0.2 and the leg returns to the animation at
// 0.4. A strike stopped in between never reaches its last line; the strike that replaces it gives
// the leg back.
engine::Routine HeroPunchModule::Strike() {
    HeroPhysicsAnimatorModule& animator = Target->HeroPhysicsAnimator();
    animator.SetIsLeftLegAnimEnable(false);
    animator.SetLeftLegRotation(_leftLegRotationInPunch);
    co_await engine::waitSeconds(_delayBeforeHit * 0.5f);
    Hit();
    co_await engine::waitSeconds(_delayBeforeHit * 0.5f);
    animator.SetIsLeftLegAnimEnable(true);
}

// The capsule is set by three scene objects: two mark the ends of its axis, and the third's
// distance from the first is the radius. A first point at (0, 1, 0) and an edge at (0.3, 1, 0)
// give 0.3.
void HeroPunchModule::Hit() {
    const engine::SceneObject* first = _capsuleCenter1.get();
    const engine::SceneObject* second = _capsuleCenter2.get();
    const engine::SceneObject* edge = _capsuleRadius.get();
    if (first == nullptr || second == nullptr || edge == nullptr) {
        engine::log::warn("Didnt set Attack Capsule Point 1 or 2 or radius !!!");
        return;
    }
    engine::PhysicsSystem* physics = engine::PhysicsSystem::of(Target->world());
    if (physics == nullptr) return;
    const float radius = glm::distance(first->position(), edge->position());
    // A fixed buffer, so one kick looks at no more than kHitBufferSize colliders.
    std::array<engine::Collider*, kHitBufferSize> found{};
    const int count = physics->overlapCapsule(first->position(), second->position(), radius, found,
                                              static_cast<std::uint32_t>(_rackLayer));
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = found[static_cast<std::size_t>(i)];
        if (collider == nullptr) continue;
        engine::SceneObject& object = collider->sceneObject();
        // A rack must sit on the collider's own object, while a salesman is also sought among its
        // parents. The first fitting target in the order of the query takes the blow, and the rest
        // are spared.
        if (Rack* rack = object.getComponent<Rack>()) {
            rack->DestroyRack();
            return;
        }
        ISalesman* salesman = SceneObjectExtensions::GetInterfaceInParent<ISalesman>(object);
        // A salesman already stunned is passed over and the loop goes on, so he does not shield a
        // rack or another salesman found after him.
        if (salesman != nullptr && !salesman->IsInStun()) {
            salesman->HeroPunch();
            const engine::Template* effect = _particlesTemplate.get();
            // The effect is optional: the punch has already been dealt, so a missing pool or
            // template costs only the particles.
            if (Pool* pool = Pool::Instance(Target->world()); pool != nullptr && effect != nullptr) {
                pool->Get(*effect, salesman->HipsPosition());
            }
            return;
        }
    }
}

}  // namespace game
