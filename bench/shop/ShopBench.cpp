// A shop of 12 racks of 8 goods each from the content folder, headless, with the hero walking
// circles through it under a dragged stick; and the time to build the shop-sandbox scene.
#include "app/GameTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "flow/Locator.h"
#include "input/InputManager.h"
#include "model/GameSession.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/program/ProgramWorld.h"
#include "world/Rack.h"
#include "world/Thing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

// One physics step per frame, so a frame's figures split cleanly into the step and the rest.
constexpr double kFrameSeconds = 0.02;
constexpr float kStickTurnRadiansPerSecond = 0.6f;  // circles of about 8 m through the aisles
constexpr float kStickReachPixels = 120;

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The program's headless set-up with a camera, a 40 × 40 floor, the hero (among the racks when they
// are broken, in front of them when they stand), 12 tall shelves of 8 goods in three rows of four
// (aisles 3.5 m wide), everything from the content folder.
struct Shop : ProgramWorld {
    explicit Shop(bool broken) {
        SceneObject& services = world.createObject("Services");
        services.addComponent<game::GameSession>();
        services.addComponent<game::InputManager>();
        SceneObject& floor = world.createObject("Floor");
        floor.setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({40, 1, 40});
        // Among the racks his kick would break them: with the racks intact he walks in front of the shop.
        const Vec3 start = broken ? Vec3{0, 1, 0} : Vec3{0, 1, -14};
        SceneObject* hero =
            content->load<Template>("templates/characters/Hero").instantiate(world, start, identityRotation());
        SceneObject& camera = world.createObject("Main Camera");
        camera.setPosition({0, 9, -8});
        game::Locator& locator = services.addComponent<game::Locator>();
        locator.SetHeroController(hero);
        locator.SetMainCamera(&camera.addComponent<Camera>());
        Template& shelf = content->load<Template>("templates/shop/TallShelfFull");
        for (int i = 0; i < 12; ++i) {
            const std::div_t cell = std::div(i, 4);
            const Vec3 at{-7.5f + 5.0f * static_cast<float>(cell.rem), 0, -4.5f + 4.5f * static_cast<float>(cell.quot)};
            racks.push_back(shelf.instantiate(world, at, identityRotation())->getComponent<game::Rack>());
        }
        frame();
        if (broken) {
            for (game::Rack* rack : racks) rack->DestroyRack();
        }
        input.push({input::InputEventType::Press, kScreen * 0.5f});
        // Long enough for the loose pieces away from the hero to come to rest.
        for (int i = 0; i < 750; ++i) frame();
    }

    void frame() {
        const float angle = kStickTurnRadiansPerSecond * static_cast<float>(world.clock().time);
        input.push(
            {input::InputEventType::Move, kScreen * 0.5f + kStickReachPixels * Vec2(std::cos(angle), std::sin(angle))});
        world.runFrame(kFrameSeconds);
    }

    int awakeBodies() {
        std::vector<RigidBody*> bodies;
        world.findComponents(bodies);
        int awake = 0;
        for (RigidBody* body : bodies) awake += body->isSleeping() ? 0 : 1;
        return awake;
    }

    std::vector<game::Rack*> racks;
};

// Per iteration one World frame with one physics step, wall time. Counters per frame: the physics
// system's step alone, the rest of the frame (the game's step and frame hooks, routines, tweens,
// input), heap allocations (operator new) and the bodies awake at the end.
void BM_ShopFrame(benchmark::State& state) {
    Shop shop(state.range(0) != 0);
    shop.meter.restart();
    const std::uint64_t newsBefore = allocation_counter::count();
    double frameSeconds = 0;
    for (auto _ : state) {
        const double start = nowSeconds();
        shop.frame();
        frameSeconds += nowSeconds() - start;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["physics_step_us"] = 1e6 * shop.meter.seconds / frames;
    state.counters["game_code_us"] = 1e6 * (frameSeconds - shop.meter.seconds) / frames;
    state.counters["news_per_frame"] = static_cast<double>(allocation_counter::count() - newsBefore) / frames;
    state.counters["awake_bodies"] = shop.awakeBodies();
    int brokenRacks = 0;
    for (const game::Rack* rack : shop.racks) brokenRacks += rack->IsDestroyed() ? 1 : 0;
    state.counters["racks_broken"] = brokenRacks;
}
BENCHMARK(BM_ShopFrame)
    ->ArgName("broken")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(500)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Per iteration the shop-sandbox scene built from the content folder and run to its first frame;
// unloading it again is not timed.
void BM_InstantiateShopSandbox(benchmark::State& state) {
    PreferenceStore store;
    input::InputSystem input;
    World world;
    world.provide(&store);
    world.provide(&input);
    PhysicsSystem physics(world);
    TweenSystem tweens(world);
    TypeRegistry types;
    registerAllTypes(types);
    ContentLibrary content(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
    world.setSceneBuilder(content.sceneBuilder());
    for (auto _ : state) {
        if (!world.loadSceneNow("shop-sandbox")) throw std::runtime_error("shop-sandbox does not build");
        world.runFrame(kFrameSeconds);
        state.PauseTiming();
        world.unloadAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateShopSandbox)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
