#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
class HeroController;
class InputManager;
class Thing;
}  // namespace game

// A headless shop floor for the hero: a World with physics and input on a 1000 x 1000 screen, an
// in-memory preference store, the game's content folder, a floor at y = 0, a game session and an
// input manager (or a scene of the content folder). Frames are 1/60 s, as in a headless run.
class HeroWorld {
public:
    HeroWorld();
    // The named scene of the content folder instead of the small floor and services.
    explicit HeroWorld(const std::string& scene);
    ~HeroWorld();
    HeroWorld(const HeroWorld&) = delete;
    HeroWorld& operator=(const HeroWorld&) = delete;

    // The hero template placed with its hips at `hips`.
    game::HeroController& spawnHero(const engine::Vec3& hips);
    // The root of any template of the content folder.
    engine::SceneObject& spawn(const std::string& templateName, const engine::Vec3& position);
    // A good of the content folder ("CerealBox") released as its broken rack would, but lying still
    // at `position`: takeable after its delay.
    game::Thing& looseGood(const std::string& name, const engine::Vec3& position);

    // Sets the fields `json` names on `target` as a template's data would; reference paths start at
    // `root`. A key that is not a field fails the test.
    template <class T>
    void edit(T& target, const std::string& json, engine::SceneObject& root) {
        const nlohmann::json data = nlohmann::json::parse(json);
        std::vector<engine::JsonFieldReader::Reference> references;
        engine::JsonFieldReader reader(data, "test edit", library, &references);
        reader.read(target);
        resolve(references, root);
    }

    void frame() { world.runFrame(1.0 / 60); }
    void runSeconds(double seconds);
    // A finger pressed at the screen's centre and dragged by `offset` pixels (a full stick is 200).
    void drag(const engine::Vec2& offset);
    void lift();

    engine::TypeRegistry types;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>();
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::input::InputSystem input;
    engine::input::InputFrameSystem inputFrames{input};
    engine::ContentLibrary library;
    game::InputManager* inputManager = nullptr;

private:
    static void resolve(const std::vector<engine::JsonFieldReader::Reference>& references, engine::SceneObject& root);
};
