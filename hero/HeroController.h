#pragma once

#include "core/Module.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "flow/IHero.h"
#include "hero/HeroGrabberModule.h"
#include "hero/HeroPhysicsAnimatorModule.h"
#include "hero/HeroPhysicsMovementModule.h"
#include "hero/HeroPunchModule.h"

#include <array>

namespace game {

// The player's ragdoll character: the root component that owns the hero's modules and forwards the
// host's calls to them in one fixed order (animator, movement, stack, punch): Init on the first
// frame, then every frame and every physics step, DestroyModule at destruction. It also answers a
// guard's club blow: the stack is emptied and the hero knocked away.
class HeroController : public engine::Component, public IHero {
public:
    // A good dropped by a club blow can be taken again after this long.
    static constexpr float kDropDelayInactive = 2;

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
    HeroGrabberModule& GrabberModule() { return _grabberModule; }
    const HeroGrabberModule& GrabberModule() const { return _grabberModule; }
    HeroPunchModule& Punch() { return _punch; }
    // The hero's root object, looked up again whenever the cached one is gone.
    engine::SceneObject& CachedTransform();

private:
    // The modules in the order every host call reaches them.
    std::array<Module<HeroController>*, 4> Modules() {
        return {&_heroPhysicsAnimator, &_heroPhysicsMovement, &_grabberModule, &_punch};
    }

    HeroPhysicsAnimatorModule _heroPhysicsAnimator;
    HeroPhysicsMovementModule _heroPhysicsMovement;
    HeroGrabberModule _grabberModule;
    HeroPunchModule _punch;
    engine::Handle<engine::SceneObject> _cachedTransform;
};

}  // namespace game
