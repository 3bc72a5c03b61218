// The staff's cost in a headless run of the shop scenes: one physics step (the physics system alone)
// and the game code of one frame (everything else a frame runs), each with its heap allocations.
// shop-sandbox (the hero alone) is the base; staff-sandbox adds two salesmen and a guard,
// crowd-sandbox six salesmen, three guards and 100 loose goods.
#include "app/GameTypes.h"
#include "bench/support/AllocationCounter.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 120;

using Clock = std::chrono::steady_clock;

// Time and allocations between the step hook of a StepStart and that of the StepStop after it.
struct StepMeter {
    Clock::time_point start;
    std::uint64_t startNews = 0;
    double seconds = 0;
    std::uint64_t news = 0;
    std::uint64_t steps = 0;
};

struct StepStart final : FrameSystem {
    explicit StepStart(StepMeter& target) : meter(target) {}
    void physicsStep(float) override {
        meter.startNews = bench::allocationCount();
        meter.start = Clock::now();
    }
    StepMeter& meter;
};

struct StepStop final : FrameSystem {
    explicit StepStop(StepMeter& target) : meter(target) {}
    void physicsStep(float) override {
        meter.seconds += std::chrono::duration<double>(Clock::now() - meter.start).count();
        meter.news += bench::allocationCount() - meter.startNews;
        ++meter.steps;
    }
    StepMeter& meter;
};

// The program's headless set-up with the physics system bracketed by the step meter.
struct Shop {
    explicit Shop(const std::string& scene) {
        world.provide(&store);
        world.provide(&input);
        input.setScreenSize(540, 960);
        world.addSystem(inputFrames);
        world.addSystem(stepStart);
        physics = std::make_unique<PhysicsSystem>(world);
        world.addSystem(stepStop);
        tweens = std::make_unique<TweenSystem>(world);
        registerAllTypes(types);
        content =
            std::make_unique<ContentLibrary>(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
        world.setSceneBuilder(content->sceneBuilder());
        if (!world.loadSceneNow(scene)) throw std::runtime_error("scene " + scene + " does not build");
        for (int i = 0; i < kSettleFrames; ++i) world.runFrame(kFrameSeconds);
        meter = {};
    }
    ~Shop() {
        world.unloadAll();
        world.provide<engine::input::InputSystem>(nullptr);
        world.provide<engine::PreferenceStore>(nullptr);
    }

    PreferenceStore store;
    World world;
    input::InputSystem input;
    input::InputFrameSystem inputFrames{input};
    StepMeter meter;
    StepStart stepStart{meter};
    StepStop stepStop{meter};
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
};

// Runs frames; the benchmark's time is the game code (frame minus physics steps) per frame, and the
// counters give the physics step's time and both parts' allocations.
void runShop(benchmark::State& state, const char* scene) {
    Shop shop(scene);
    std::uint64_t frames = 0;
    std::uint64_t frameNews = 0;
    double frameSeconds = 0;
    for (auto _ : state) {
        const std::uint64_t news = bench::allocationCount();
        const double stepSeconds = shop.meter.seconds;
        const Clock::time_point start = Clock::now();
        shop.world.runFrame(kFrameSeconds);
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        const double gameSeconds = spent - (shop.meter.seconds - stepSeconds);
        state.SetIterationTime(gameSeconds);
        frameSeconds += gameSeconds;
        frameNews += bench::allocationCount() - news;
        ++frames;
    }
    const double steps = static_cast<double>(shop.meter.steps);
    state.counters["step_ms"] = steps > 0 ? 1000.0 * shop.meter.seconds / steps : 0;
    state.counters["step_allocs"] = steps > 0 ? static_cast<double>(shop.meter.news) / steps : 0;
    state.counters["game_ms"] = frames > 0 ? 1000.0 * frameSeconds / static_cast<double>(frames) : 0;
    state.counters["game_allocs"] =
        frames > 0 ? static_cast<double>(frameNews - shop.meter.news) / static_cast<double>(frames) : 0;
}

void BM_ShopSandbox(benchmark::State& state) { runShop(state, "shop-sandbox"); }
void BM_StaffSandbox(benchmark::State& state) { runShop(state, "staff-sandbox"); }
void BM_CrowdSandbox(benchmark::State& state) { runShop(state, "crowd-sandbox"); }

}  // namespace

BENCHMARK(BM_ShopSandbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_StaffSandbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_CrowdSandbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

BENCHMARK_MAIN();
