#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "flow/IHero.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {
class Level;
class SalesmanController;
class StayTrigger;
class SecurityController;
}  // namespace game

// A stand-in hero the staff can chase and club: a kinematic sphere on the hero's layer whose
// position the test sets, a stack that is only a flag, and a record of the club blows.
class FakeHero : public engine::Component, public game::IHero {
public:
    void MoveTo(const engine::Vec3& position) override;
    engine::Vec3 HipsPosition() const override;
    bool HaveThing() const override { return carrying; }
    engine::Handle<engine::SceneObject> GiveAwayThing() override { return {}; }
    void SecurityPunch(const engine::Vec3& securityPosition, float punchForce) override;

    struct Blow {
        engine::Vec3 from;
        float force;
        double time;
    };
    bool carrying = false;
    std::vector<Blow> blows;
};

// A headless shop floor for the staff: physics with the shop's layers, tweens, the game's content
// folder, a floor at y = 0, a game session, a level whose shop trigger covers the floor (switched off
// until the hero steals), and a locator that names the fake hero. A named scene keeps every layer
// meeting every other. Frames are 1/60 s.
class StaffWorld {
public:
    StaffWorld();
    // The named scene of the content folder instead; it brings its own hero, level and services.
    explicit StaffWorld(const std::string& scene);
    ~StaffWorld();
    StaffWorld(const StaffWorld&) = delete;
    StaffWorld& operator=(const StaffWorld&) = delete;

    // The template with its hips at `hips` and its route points (world positions) under "Route".
    game::SalesmanController& spawnSalesman(const engine::Vec3& hips, const std::vector<engine::Vec3>& route = {});
    game::SecurityController& spawnGuard(const engine::Vec3& hips, const std::vector<engine::Vec3>& route = {});
    engine::SceneObject& spawn(const std::string& templateName, const engine::Vec3& position,
                               const std::vector<engine::Vec3>& route);

    // Sets the plain fields `json` names on `target`, as a template's data would.
    template <class T>
    void edit(T& target, const std::string& json) {
        const nlohmann::json data = nlohmann::json::parse(json);
        engine::JsonFieldReader reader(data, "test edit", library, nullptr);
        reader.read(target);
    }

    // The theft test's inputs: the hero inside the shop, with loot on his stack. Runs the frames the
    // level needs to notice (a physics step to enter, 0.2 s to leave).
    void setStealing(bool inShop, bool carrying);

    void frame() { world.runFrame(1.0 / 60); }
    void runSeconds(double seconds);
    double now() const { return world.clock().time; }

    engine::TypeRegistry types;
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::PreferenceStore>();
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::TweenSystem tweens{world};
    engine::input::InputSystem input;
    engine::input::InputFrameSystem inputFrames{input};
    engine::ContentLibrary library;
    FakeHero* hero = nullptr;
    game::Level* level = nullptr;
    game::StayTrigger* shopTrigger = nullptr;
};
