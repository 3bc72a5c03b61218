#pragma once

#include "engine/content/JsonFieldReader.h"
#include "tests/support/headless/HeadlessWorld.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
class HeroController;
class InputManager;
class Thing;
}  // namespace game

// A headless shop floor for the hero: input frames on a 1000 x 1000 screen, a 100 × 100 floor, a game
// session and an input manager (or a scene of the content folder instead).
class HeroWorld : public HeadlessWorld {
public:
    HeroWorld();
    // The named scene of the content folder instead of the small floor and services.
    explicit HeroWorld(const std::string& scene);

    // The hero template placed with its hips at `hips`.
    game::HeroController& spawnHero(const engine::Vec3& hips);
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

    // A finger pressed at the screen's centre and dragged by `offset` pixels (a full stick is 200).
    void drag(const engine::Vec2& offset);
    void lift();

    game::InputManager* inputManager = nullptr;

private:
    static void resolve(const std::vector<engine::JsonFieldReader::Reference>& references, engine::SceneObject& root);
};
