/*
 * Answers lookups for a world by two routes. Hero, camera, delay and totals come from the Locator
 * instance in that world; without one they give null or, for the delay, a default. The level is
 * searched for among the world's components and remembered in world state, so that lookup needs no
 * Locator.
 */
#include "flow/Locator.h"

#include "core/SceneObjectExtensions.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/Level.h"

#include <vector>

namespace game {

void Locator::describe(engine::FieldVisitor& visitor) {
    Singleton::describe(visitor);
    engine::describeField(visitor, "_heroController", _heroController);
    engine::describeField(visitor, "_mainCamera", _mainCamera);
    engine::describeField(visitor, "_delayBeforeEndLevel", _delayBeforeEndLevel);
}

IHero* Locator::HeroController(engine::World& world) {
    Locator* instance = Instance(world);
    if (instance == nullptr) return nullptr;
    engine::SceneObject* hero = instance->_heroController.get();
    // The handle refers to a plain scene object, so the controller is found through its IHero
    // interface on each call.
    return hero ? SceneObjectExtensions::GetInterface<IHero>(*hero) : nullptr;
}

engine::SceneObject* Locator::MainCameraTransform(engine::World& world) {
    Locator* instance = Instance(world);
    if (instance == nullptr) return nullptr;
    // Filled on first use and again whenever the handle is empty, so a missing camera is looked
    // for anew on the next call.
    if (!instance->_cachedMainCameraTransform) {
        engine::Camera* camera = instance->_mainCamera.get();
        instance->_cachedMainCameraTransform = camera ? &camera->sceneObject() : nullptr;
    }
    return instance->_cachedMainCameraTransform.get();
}

float Locator::DelayBeforeEndLevel(engine::World& world) {
    Locator* instance = Instance(world);
    if (instance == nullptr) {
        engine::log::error("[Locator] DelayBeforeEndLevel needs a Locator in the scene; {} s is used.",
                           kDefaultDelayBeforeEndLevel);
        return kDefaultDelayBeforeEndLevel;
    }
    return instance->_delayBeforeEndLevel;
}

namespace {

// The level Locator::Level found in a world.
struct CachedLevel {
    // Kept per world, so two worlds in one process do not share a level.
    engine::Handle<game::Level> level;
};

}  // namespace

RunTotals* Locator::Totals(engine::World& world) {
    Locator* instance = Instance(world);
    return instance ? &instance->_totals : nullptr;
}

game::Level* Locator::Level(engine::World& world) {
    engine::Handle<game::Level>& cached = world.state<CachedLevel>().level;
    // A level on its way out (destroyed at the end of this frame) no longer counts.
    if (cached && cached->isDestroying()) cached.reset();
    if (game::Level* level = cached.get()) return level;
    std::vector<game::Level*> levels;
    world.findComponents(levels);
    // Nothing is cached on this path, so the search and the error repeat on each call while
    // several levels remain.
    if (levels.size() > 1) {
        engine::log::error("More than one Level in the loaded scenes; the locator hands out none");
        return nullptr;
    }
    if (levels.empty()) return nullptr;
    cached = levels.front();
    return levels.front();
}

}  // namespace game
