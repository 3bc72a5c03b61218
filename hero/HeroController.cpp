/*
 * Passes the engine's lifecycle calls on to four modules and answers the IHero calls through the
 * module that holds the matter. Start and destroy reach all four, while frame and step calls skip
 * a module that is not bound. A club blow crosses two modules: the grabber gives up the stack,
 * then the animator supplies the hips body that is pushed.
 */
#include "hero/HeroController.h"

#include "core/SceneObjectExtensions.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Fields.h"
#include "world/ISalesman.h"
#include "world/Thing.h"

#include <glm/geometric.hpp>

namespace game {

void HeroController::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_heroPhysicsAnimator", _heroPhysicsAnimator);
    engine::describeField(visitor, "_heroPhysicsMovement", _heroPhysicsMovement);
    engine::describeField(visitor, "_grabberModule", _grabberModule);
    engine::describeField(visitor, "_punch", _punch);
}

void HeroController::onStart() {
    // The animator must come before the movement module, whose Init calls SetRunSpeed on it; the
    // animator's own Init would otherwise overwrite that cadence with the start value.
    for (Module<HeroController>* module : Modules()) module->Init(this);
}

void HeroController::onFrame() {
    for (Module<HeroController>* module : Modules()) {
        if (module->IsBound()) module->FrameUpdate();
    }
}

void HeroController::onStep() {
    // The animator steps first, so an arm or leg pose set by a later module in this step drives
    // the joints no sooner than the next step.
    for (Module<HeroController>* module : Modules()) {
        if (module->IsBound()) module->StepUpdate();
    }
}

void HeroController::onDestroy() {
    for (Module<HeroController>* module : Modules()) module->DestroyModule();
}

void HeroController::MoveTo(const engine::Vec3& position) { _heroPhysicsMovement.MoveTo(position); }

engine::Vec3 HeroController::HipsPosition() const {
    const engine::RigidBody* hips = _heroPhysicsAnimator.HipsBody();
    return hips ? hips->position() : sceneObject().position();
}

bool HeroController::HaveThing() const { return _grabberModule.HaveThing(); }

engine::Handle<engine::SceneObject> HeroController::GiveAwayThing() { return _grabberModule.GiveAwayThing(); }

void HeroController::SecurityPunch(const engine::Vec3& securityPosition, float punchForce) {
    // Counted once up front, because each GiveAwayThing shortens the stack while the loop runs.
    const int carried = _grabberModule.CurrentThings();
    for (int i = 0; i < carried; ++i) {
        const engine::Handle<engine::SceneObject> top = _grabberModule.GiveAwayThing();
        engine::SceneObject* item = top.get();
        if (item == nullptr) break;
        if (Thing* thing = item->getComponent<Thing>()) thing->Disconnect(kDropDelayInactive);
        if (ISalesman* salesman = SceneObjectExtensions::GetInterface<ISalesman>(*item)) salesman->DropFromStack();
    }

    engine::RigidBody* hips = _heroPhysicsAnimator.HipsBody();
    // Without a hips body the blow still empties the stack; only the push is left out.
    if (hips == nullptr) return;
    const engine::Vec3 h = hips->position();
    // Height is ignored, so the push stays level. With the hips 3 along x and 4 along z from the
    // guard, the length is 5, the direction (0.6, 0, 0.8), and a force of 10 gives the impulse (6,
    // 0, 8).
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
