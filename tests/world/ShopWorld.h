#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "flow/IHero.h"

#include <string>
#include <vector>

namespace game {
class InputManager;
class Locator;
}  // namespace game

// A stand-in for the hero: a heavy box on the hero's layer whose stack is a plain list. The
// pickup point takes from the top of it.
class StandInHero : public engine::Component, public game::IHero {
public:
    void MoveTo(const engine::Vec3& position) override { sceneObject().setPosition(position); }
    engine::Vec3 HipsPosition() const override { return sceneObject().position(); }
    bool HaveThing() const override { return !carried.empty(); }
    engine::Handle<engine::SceneObject> GiveAwayThing() override;
    void SecurityPunch(const engine::Vec3&, float) override {}

    std::vector<engine::Handle<engine::SceneObject>> carried;
};

// A headless shop: a World with physics and tweens on the game's content folder, a floor at y = 0, services
// (game session, input manager, locator with the stand-in hero, in-memory preference store) and
// anything the test spawns from the real templates. Frames are 1/60 s, as in a headless run.
class ShopWorld {
public:
    ShopWorld();
    ~ShopWorld();
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    // The root of a template of the content folder, at `position`.
    engine::SceneObject& spawn(const std::string& templateName, const engine::Vec3& position);

    void frame() { world.runFrame(1.0 / 60); }
    void runSeconds(double seconds);
    // Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <class Done>
    bool runUntil(Done&& done, double seconds) {
        const double end = world.clock().time + seconds;
        while (world.clock().time < end - 1e-9) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    double now() const { return world.clock().time; }

    engine::TypeRegistry types;
    engine::PreferenceStore store;
    engine::input::InputSystem input;
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::TweenSystem tweens{world};
    engine::ContentLibrary library;
    StandInHero* hero = nullptr;
    game::Locator* locator = nullptr;
    game::InputManager* inputManager = nullptr;
};
