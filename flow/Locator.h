#pragma once

#include "core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

class HeroController;
class Level;

// Where the game's parts find the hero, the main camera and the current level. Placed in the main
// scene next to the hero and the camera, which it references; the level is looked up on demand.
class Locator : public Singleton<Locator> {
public:
    static constexpr float kDefaultDelayBeforeEndLevel = 1;

    void describe(engine::FieldVisitor& visitor) override;

    // The hero of the locator in the scene; null without one.
    static game::HeroController* HeroController();
    // The main camera's object; null without a locator or a camera.
    static engine::SceneObject* MainCameraTransform();
    // Wait between a level reaching full progress and its completion. Needs a locator in the scene.
    static float DelayBeforeEndLevel();
    // The one active level of the loaded scenes, cached until it is destroyed; null when there is
    // none and, with an error, when there are several.
    static game::Level* Level();

    void SetHeroController(game::HeroController* hero);
    void SetMainCamera(engine::Camera* camera) { _mainCamera = camera; }
    void SetDelayBeforeEndLevel(float seconds) { _delayBeforeEndLevel = seconds; }

private:
    engine::Handle<game::HeroController> _heroController;
    engine::Handle<engine::Camera> _mainCamera;
    float _delayBeforeEndLevel = kDefaultDelayBeforeEndLevel;
    static inline engine::Handle<game::Level> _level;
    engine::Handle<engine::SceneObject> _cachedMainCameraTransform;
};

}  // namespace game
