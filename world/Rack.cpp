#include "world/Rack.h"

#include "core/Pool.h"
#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "flow/Locator.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

// Activation enables a parent's components before its children count as active, so the subtree is
// judged by each object's own flag: the rack's enabling means everything above it is active.
void collectThings(engine::SceneObject& object, std::vector<engine::Handle<Thing>>& out) {
    if (!object.activeSelf()) return;
    if (Thing* thing = object.getComponent<Thing>()) out.emplace_back(thing);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectThings(object.child(i), out);
}

bool activeBetween(const engine::SceneObject& rack, const engine::SceneObject& object) {
    for (const engine::SceneObject* at = object.parent(); at != nullptr && at != &rack; at = at->parent()) {
        if (!at->activeSelf()) return false;
    }
    return true;
}

}  // namespace

void Rack::describe(engine::FieldVisitor& visitor) {
    engine::describeField(visitor, "_parentCollider", _parentCollider);
    engine::describeField(visitor, "_parts", _parts);
    engine::describeField(visitor, "_heroMask", _heroMask);
    engine::describeField(visitor, "_securityMask", _securityMask);
    engine::describeField(visitor, "_thingsContainer", _thingsContainer);
    engine::describeField(visitor, "_destroyVelocity", _destroyVelocity);
    engine::describeField(visitor, "_particleSpawnPoint", _particleSpawnPoint);
    engine::describeField(visitor, "_particleTemplate", _particleTemplate);
    engine::describeField(visitor, "_partsLifetime", _partsLifetime);
}

std::optional<engine::DataProblem> Rack::checkData() const {
    if (!_thingsContainer) return engine::DataProblem{"_thingsContainer", "a rack needs the container of its goods"};
    const engine::Collider* collider = _parentCollider.get();
    if (collider == nullptr) return engine::DataProblem{"_parentCollider", "a rack needs its collider"};
    if (&collider->sceneObject() != &sceneObject()) {
        return engine::DataProblem{"_parentCollider", "the rack's collider must sit on the rack's own object"};
    }
    for (const auto& part : _parts) {
        if (!part) return engine::DataProblem{"_parts", "every board must name a RigidBody"};
    }
    return std::nullopt;
}

// Each rack's effect waits in the pool from the start: all of a level's racks may break at once, and
// the first break of a level finds its copy made.
void Rack::onStart() {
    const engine::Template* effect = _particleTemplate.get();
    if (effect == nullptr) return;
    if (Pool* pool = Pool::Instance(world())) pool->Prepare(*effect);
}

void Rack::onEnable() {
    _things.clear();
    engine::SceneObject* container = _thingsContainer.get();
    if (container != nullptr && activeBetween(sceneObject(), *container)) collectThings(*container, _things);
    _isDestroyed = false;
}

int Rack::ThingsCount() const {
    const engine::SceneObject* container = _thingsContainer.get();
    return container ? static_cast<int>(container->childCount()) : 0;
}

void Rack::onCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject& other = collision.sceneObject();
    if (SceneObjectExtensions::IsInLayer(other, static_cast<std::uint32_t>(_heroMask))) return;
    if (SceneObjectExtensions::IsInLayer(other, static_cast<std::uint32_t>(_securityMask))) DestroyRack();
}

void Rack::DestroyRack() {
    // A kick and a guard's contact in one step must not throw the boards twice.
    if (_isDestroyed) return;
    _isDestroyed = true;
    if (engine::Collider* collider = _parentCollider.get()) collider->setEnabled(false);

    for (const auto& part : _parts) {
        engine::RigidBody* board = part.get();
        if (board == nullptr) continue;
        board->setKinematic(false);
        const engine::Vec2 draw = engine::random::insideUnitCircle();
        const float length = glm::length(draw);
        const engine::Vec2 direction = length > 0 ? draw / length : engine::Vec2{0};
        board->addForce({direction.x * _destroyVelocity, 0, direction.y * _destroyVelocity},
                        engine::ForceMode::Impulse);
    }
    for (const auto& handle : _things) {
        if (Thing* thing = handle.get()) thing->EnableAfterDelay();
    }

    if (RunTotals* totals = Locator::Totals(world())) ++totals->RacksBroken;
    if (_partsLifetime > 0) startRoutine(ClearPartsLater());

    const engine::Template* effect = _particleTemplate.get();
    const engine::SceneObject* spawn = _particleSpawnPoint.get();
    if (effect == nullptr || spawn == nullptr) {
        engine::log::warn("[Rack] '{}' has no _particleTemplate or _particleSpawnPoint; it breaks without particles.",
                          sceneObject().path());
        return;
    }
    if (Pool* pool = Pool::Instance(world())) pool->Get(*effect, spawn->position());
}

engine::Routine Rack::ClearPartsLater() {
    co_await engine::waitSeconds(_partsLifetime);
    for (const auto& part : _parts) {
        engine::RigidBody* board = part.get();
        if (board == nullptr) continue;
        engine::SceneObject& object = board->sceneObject();
        // A tween dies with its target, so the callback runs only while the board lives; a plain
        // pointer fits the callback's own storage.
        engine::tween::scale(object, kPartShrunkScale, kPartShrinkSeconds)
            .ease(engine::Ease::InBack)
            .onComplete([shrunk = &object] { shrunk->setActive(false); });
    }
}

}  // namespace game
