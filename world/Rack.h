#pragma once

#include "engine/content/DataCheck.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "flow/IThingsHolder.h"
#include "world/Thing.h"

#include <vector>

namespace game {

// A shop shelf loaded with goods: one solid obstacle until the hero's kick or a guard's body breaks
// it. Breaking switches its own collider off (so it breaks once and the kick no longer finds it),
// throws its kinematic boards outward as loose bodies, releases its goods and plays a burst of
// particles; with a parts lifetime the boards shrink away after it. The hero walking into it never
// breaks it.
class Rack : public engine::Component, public IThingsHolder, public engine::DataCheck {
public:
    static constexpr float kDefaultDestroyVelocity = 10;
    // Seconds a broken board takes to shrink away once its lifetime is over.
    static constexpr float kPartShrinkSeconds = 0.4f;
    // The scale a board shrinks to before it is switched off (a collider of size 0 is degenerate).
    static constexpr float kPartShrunkScale = 0.05f;

    void describe(engine::FieldVisitor& visitor) override;
    std::optional<engine::DataProblem> checkData() const override;
    void onStart() override;
    void onEnable() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void DestroyRack();

    bool IsDestroyed() const { return _isDestroyed; }
    // Direct children of the goods container, counted now: one good per child.
    int ThingsCount() const override;
    // The goods the break releases, collected when the rack was enabled.
    const std::vector<engine::Handle<Thing>>& Things() const { return _things; }
    const engine::Template* ParticleTemplate() const { return _particleTemplate.get(); }

private:
    engine::Routine ClearPartsLater();

    engine::Handle<engine::Collider> _parentCollider;
    std::vector<engine::Handle<engine::RigidBody>> _parts;
    int _heroMask = 0;
    int _securityMask = 0;
    engine::Handle<engine::SceneObject> _thingsContainer;
    float _destroyVelocity = kDefaultDestroyVelocity;
    engine::Handle<engine::SceneObject> _particleSpawnPoint;
    engine::Handle<engine::Template> _particleTemplate;
    // Seconds the broken boards lie before they shrink away; 0 keeps them. Loose boards chain the
    // pieces on the floor into islands that the never-sleeping hero keeps awake.
    float _partsLifetime = 0;
    bool _isDestroyed = false;
    std::vector<engine::Handle<Thing>> _things;
};

}  // namespace game
