#pragma once

#include "flow/IHero.h"
#include "tests/support/headless/HeadlessWorld.h"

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

// A headless shop with tweens, a 60 × 60 floor, services (game session, input manager, locator with the
// stand-in hero) and anything the test spawns from the real templates.
class ShopWorld : public HeadlessWorld {
public:
    ShopWorld();

    StandInHero* hero = nullptr;
    game::Locator* locator = nullptr;
    game::InputManager* inputManager = nullptr;
};
