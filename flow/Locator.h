#pragma once

#include "core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "flow/IHero.h"
#include "flow/RunTotals.h"

namespace game {

class Level;

// Where the game's parts find the hero, the main camera and the current level of a world
// (`Locator::HeroController(world())` from a component). Placed in the main scene next to the hero
// and the camera, which it references; the level is looked up on demand.
class Locator : public Singleton<Locator> {
public:
    static constexpr float kDefaultDelayBeforeEndLevel = 1;

    void describe(engine::FieldVisitor& visitor) override;

    // The hero of the locator in the scene (the component of its object that implements IHero);
    // null without one.
    static IHero* HeroController(engine::World& world);
    // The main camera's object; null without a locator or a camera.
    static engine::SceneObject* MainCameraTransform(engine::World& world);
    // Wait between a level reaching full progress and its completion. Needs a locator in the scene.
    static float DelayBeforeEndLevel(engine::World& world);
    // The one active level of the world's loaded scenes, cached until it is destroyed; null when
    // there is none and, with an error, when there are several.
    static game::Level* Level(engine::World& world);
    // The counts of the whole run; null without a locator (counting is then skipped).
    static RunTotals* Totals(engine::World& world);

    // `hero` is the hero's root object, which carries his controller.
    void SetHeroController(engine::SceneObject* hero) { _heroController = hero; }
    void SetMainCamera(engine::Camera* camera) { _mainCamera = camera; }
    void SetDelayBeforeEndLevel(float seconds) { _delayBeforeEndLevel = seconds; }

private:
    engine::Handle<engine::SceneObject> _heroController;
    engine::Handle<engine::Camera> _mainCamera;
    float _delayBeforeEndLevel = kDefaultDelayBeforeEndLevel;
    RunTotals _totals;
    engine::Handle<engine::SceneObject> _cachedMainCameraTransform;
};

}  // namespace game
