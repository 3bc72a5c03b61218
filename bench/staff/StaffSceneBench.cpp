// The staff's cost in a headless run of the shop scenes: one physics step (the physics system alone)
// and the game code of one frame (everything else a frame runs), each with its heap allocations.
// shop-sandbox (the hero alone) is the base; staff-sandbox adds two salesmen and a guard,
// crowd-sandbox six salesmen, three guards and 100 loose goods; shop-sandbox with more salesmen gives
// the growth per character.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/program/ProgramWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 120;

using Clock = std::chrono::steady_clock;

// Walks `count` more salesmen in the shop, in rows of six, each on a line of 1.5 m along X.
void addSalesmen(ProgramWorld& shop, int count) {
    const engine::Template& salesman = shop.content->load<engine::Template>("templates/characters/Salesman");
    for (int i = 0; i < count; ++i) {
        const std::div_t cell = std::div(i, 6);
        const engine::Vec3 at{-7.0f + 2.5f * static_cast<float>(cell.rem), 1,
                              5.5f + 1.5f * static_cast<float>(cell.quot)};
        engine::SceneObject* made = salesman.instantiate(shop.world, at, engine::identityRotation());
        engine::SceneObject* route = made ? made->find("Route") : nullptr;
        if (route == nullptr) throw std::runtime_error("templates/characters/Salesman does not build with a Route");
        shop.world.createObject("Point 0", route).setPosition({at.x, 0, at.z});
        shop.world.createObject("Point 1", route).setPosition({at.x + 1.5f, 0, at.z});
    }
}

// The program's headless set-up on one scene (with `extraSalesmen` more), run until it has settled.
struct Shop : ProgramWorld {
    explicit Shop(const std::string& scene, int extraSalesmen = 0) {
        if (!world.loadSceneNow(scene)) throw std::runtime_error("scene " + scene + " does not build");
        addSalesmen(*this, extraSalesmen);
        for (int i = 0; i < kSettleFrames; ++i) world.runFrame(kFrameSeconds);
        meter.restart();
    }
};

// Runs frames; the benchmark's time is the game code (frame minus physics steps) per frame, and the
// counters give the physics step's time and both parts' allocations.
void runShop(benchmark::State& state, const char* scene, int extraSalesmen = 0) {
    Shop shop(scene, extraSalesmen);
    std::uint64_t frames = 0;
    std::uint64_t frameNews = 0;
    double frameSeconds = 0;
    for (auto _ : state) {
        const std::uint64_t news = allocation_counter::count();
        const double stepSeconds = shop.meter.seconds;
        const Clock::time_point start = Clock::now();
        shop.world.runFrame(kFrameSeconds);
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        const double gameSeconds = spent - (shop.meter.seconds - stepSeconds);
        state.SetIterationTime(gameSeconds);
        frameSeconds += gameSeconds;
        frameNews += allocation_counter::count() - news;
        ++frames;
    }
    const double steps = static_cast<double>(shop.meter.steps);
    state.counters["step_ms"] = steps > 0 ? 1000.0 * shop.meter.seconds / steps : 0;
    state.counters["step_allocs"] = steps > 0 ? static_cast<double>(shop.meter.allocationsInSteps) / steps : 0;
    state.counters["game_ms"] = frames > 0 ? 1000.0 * frameSeconds / static_cast<double>(frames) : 0;
    state.counters["game_allocs"] =
        frames > 0 ? static_cast<double>(frameNews - shop.meter.allocationsInSteps) / static_cast<double>(frames) : 0;
}

void BM_ShopSandbox(benchmark::State& state) { runShop(state, "shop-sandbox"); }
void BM_StaffSandbox(benchmark::State& state) { runShop(state, "staff-sandbox"); }
void BM_CrowdSandbox(benchmark::State& state) { runShop(state, "crowd-sandbox"); }
// The growth per character: shop-sandbox with 0, 6 and 18 more salesmen walking.
void BM_ShopSandboxSalesmen(benchmark::State& state) {
    runShop(state, "shop-sandbox", static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_ShopSandbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_StaffSandbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_CrowdSandbox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_ShopSandboxSalesmen)
    ->Arg(0)
    ->Arg(6)
    ->Arg(18)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

BENCHMARK_MAIN();
