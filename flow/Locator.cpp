#include "flow/Locator.h"

#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "flow/Level.h"
#include "core/SceneObjectExtensions.h"

#include <vector>

namespace game {

void Locator::describe(engine::FieldVisitor& visitor) {
    Singleton::describe(visitor);
    engine::describeField(visitor, "_heroController", _heroController);
    engine::describeField(visitor, "_mainCamera", _mainCamera);
    engine::describeField(visitor, "_delayBeforeEndLevel", _delayBeforeEndLevel);
}

IHero* Locator::HeroController() {
    Locator* instance = Instance();
    if (instance == nullptr) return nullptr;
    engine::SceneObject* hero = instance->_heroController.get();
    return hero ? SceneObjectExtensions::GetInterface<IHero>(*hero) : nullptr;
}

engine::SceneObject* Locator::MainCameraTransform() {
    Locator* instance = Instance();
    if (instance == nullptr) return nullptr;
    if (!instance->_cachedMainCameraTransform) {
        engine::Camera* camera = instance->_mainCamera.get();
        instance->_cachedMainCameraTransform = camera ? &camera->sceneObject() : nullptr;
    }
    return instance->_cachedMainCameraTransform.get();
}

float Locator::DelayBeforeEndLevel() {
    Locator* instance = Instance();
    if (instance == nullptr) {
        engine::log::error("[Locator] DelayBeforeEndLevel needs a Locator in the scene; {} s is used.",
                           kDefaultDelayBeforeEndLevel);
        return kDefaultDelayBeforeEndLevel;
    }
    return instance->_delayBeforeEndLevel;
}

RunTotals* Locator::Totals() {
    Locator* instance = Instance();
    return instance ? &instance->_totals : nullptr;
}

game::Level* Locator::Level() {
    if (game::Level* cached = _level.get()) return cached;
    engine::World* world = engine::World::current();
    if (world == nullptr) return nullptr;
    std::vector<game::Level*> levels;
    world->findComponents(levels);
    if (levels.size() > 1) {
        engine::log::error("More than one Level in the loaded scenes; the locator hands out none");
        return nullptr;
    }
    if (levels.empty()) return nullptr;
    _level = levels.front();
    return levels.front();
}

}  // namespace game
