#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "flow/IHero.h"
#include "hero/HeroPhysicsAnimatorModule.h"
#include "hero/HeroPhysicsMovementModule.h"

namespace game {

// The player's ragdoll character: the root component that owns the hero's modules and forwards the
// host's calls to them in a fixed order (animator, movement, and later the stack and the punch):
// Init on the first frame, then every frame and every physics step, DestroyModule at destruction.
class HeroController : public engine::Component, public IHero {
public:
    void describe(engine::FieldVisitor& visitor) override;
    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onDestroy() override;

    void MoveTo(const engine::Vec3& position) override;
    engine::Vec3 HipsPosition() const override;
    bool HaveThing() const override;
    engine::Handle<engine::SceneObject> GiveAwayThing() override;
    void SecurityPunch(const engine::Vec3& securityPosition, float punchForce) override;

    HeroPhysicsAnimatorModule& HeroPhysicsAnimator() { return _heroPhysicsAnimator; }
    HeroPhysicsMovementModule& HeroPhysicsMovement() { return _heroPhysicsMovement; }
    // The hero's root object, looked up again whenever the cached one is gone.
    engine::SceneObject& CachedTransform();

private:
    HeroPhysicsAnimatorModule _heroPhysicsAnimator;
    HeroPhysicsMovementModule _heroPhysicsMovement;
    engine::Handle<engine::SceneObject> _cachedTransform;
};

}  // namespace game
