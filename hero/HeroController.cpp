#include "hero/HeroController.h"

#include "engine/scene/Fields.h"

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
    _heroPhysicsAnimator.FrameUpdate();
    _heroPhysicsMovement.FrameUpdate();
}

void HeroController::onStep() {
    _heroPhysicsAnimator.StepUpdate();
    _heroPhysicsMovement.StepUpdate();
}

void HeroController::onDestroy() {
    _heroPhysicsAnimator.DestroyModule();
    _heroPhysicsMovement.DestroyModule();
}

engine::SceneObject& HeroController::CachedTransform() {
    if (!_cachedTransform) _cachedTransform = &sceneObject();
    return *_cachedTransform;
}

}  // namespace game
