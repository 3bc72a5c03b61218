#include "bench/support/AllocationCounter.h"
#include "engine/catalog/EngineTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "hero/HeroController.h"
#include "hero/HeroTypes.h"
#include "input/InputManager.h"
#include "input/InputTypes.h"
#include "model/GameSession.h"
#include "model/ModelTypes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

engine::TypeRegistry& registerTypes(engine::TypeRegistry& types) {
    registerEngineTypes(types);
    game::registerModel(types);
    game::registerInput(types);
    game::registerHero(types);
    return types;
}

const Vec2 kStickBase{500, 500};

// A floor with 100 loose small boxes and N heroes from the content folder, standing, or all
// following one joystick that turns round once every 12.5 s (so they walk in circles). Each frame
// is one physics step.
struct Shop {
    Shop(int heroes, bool walk) : walking(walk) {
        world.provide(&store);
        world.provide(&input);
        input.setScreenSize(1000, 1000);
        world.addSystem(inputFrames);
        SceneObject& floor = world.createObject("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({200, 1, 200});
        for (int i = 0; i < 100; ++i) {
            SceneObject& box = world.createObject("Good");
            box.setPosition({-5 + static_cast<float>(i % 10) * 1.1f, 0.2f + 0.05f * static_cast<float>(i % 3), -12 + static_cast<float>(i / 10) * 0.9f});
            box.setRotation(fromEuler({0, 17.0f * static_cast<float>(i), 0}));
            box.addComponent<RigidBody>().setMass(0.5f);
            box.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        }
        world.createObject("Session").addComponent<game::GameSession>();
        world.createObject("Input").addComponent<game::InputManager>();
        Template& hero = library.load<Template>("templates/characters/Hero");
        for (int i = 0; i < heroes; ++i) {
            SceneObject* root = hero.instantiate(world, {-9 + static_cast<float>(i % 6) * 3.5f, 1, static_cast<float>(i / 6) * 3.5f}, identityRotation());
            hips.push_back(root->getComponent<game::HeroController>()->sceneObject().find("Body/Hips")->getComponent<RigidBody>());
        }
        frame();
        if (walking) input.push({input::InputEventType::Press, kStickBase});
        for (int i = 0; i < 300; ++i) frame();  // settle, start walking, fill every buffer
    }
    ~Shop() {
        world.unloadAll();
        world.provide<input::InputSystem>(nullptr);
        world.provide<PreferenceStore>(nullptr);
    }

    void frame() {
        if (walking) {
            const float angle = 0.5f * static_cast<float>(world.clock().time);
            input.push({input::InputEventType::Move, kStickBase + 300.0f * Vec2(std::cos(angle), std::sin(angle))});
        }
        world.runFrame(Time::kFixedDeltaTime);
    }

    float meanHipsHeight() const {
        float sum = 0;
        for (RigidBody* body : hips) sum += body->position().y;
        return hips.empty() ? 0 : sum / static_cast<float>(hips.size());
    }

    bool walking;
    PreferenceStore store;
    TypeRegistry types;
    World world;
    PhysicsSystem physics{world};
    input::InputSystem input;
    input::InputFrameSystem inputFrames{input};
    ContentLibrary library{world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", registerTypes(types)};
    std::vector<RigidBody*> hips;
};

// One physics step of the whole frame loop (input, the heroes' modules, the rigs, Bullet) with N
// heroes standing (walking = 0) or walking (1), and heap allocations per step.
void BM_RagdollStep(benchmark::State& state) {
    const int heroes = static_cast<int>(state.range(0));
    Shop shop(heroes, state.range(1) != 0);
    const std::uint64_t newsBefore = bench::allocationCount();
    const std::uint64_t stepsBefore = shop.world.clock().stepCount;
    for (auto _ : state) shop.frame();
    const double steps = static_cast<double>(shop.world.clock().stepCount - stepsBefore);
    state.counters["news_per_step"] = static_cast<double>(bench::allocationCount() - newsBefore) / steps;
    state.counters["hips_height"] = shop.meanHipsHeight();
}
BENCHMARK(BM_RagdollStep)->ArgsProduct({{1, 10, 30}, {0, 1}})->ArgNames({"heroes", "walking"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
