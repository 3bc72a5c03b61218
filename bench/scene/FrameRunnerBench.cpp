#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace {

// A component with the three per-frame hooks that does a trivial amount of work.
class Ticker : public Component {
public:
    float value = 0;
    void onStep() override { value += 1; }
    void onFrame() override { value *= 0.5f; }
    void onLateFrame() override { value -= 0.25f; }
};

// A component with no per-frame hooks: it must cost nothing per frame.
class Idle : public Component {};

std::unique_ptr<World> makeWorld(int count) {
    auto world = std::make_unique<World>();
    for (int i = 0; i < count; ++i) {
        SceneObject& object = world->createObject("ticker");
        object.addComponent<Ticker>();
        object.addComponent<Idle>();
    }
    world->runFrame(1.0 / 60);  // starts run once
    return world;
}

// One 1/60 s frame; over a frame 5/6 of a physics step runs on average, so the calls per frame are
// about count * (1 + 1 + 5/6).
void BM_FrameWithComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto world = makeWorld(count);
    const std::uint64_t stepsBefore = world->clock().stepCount;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        world->runFrame(1.0 / 60);
        ++frames;
    }
    const double steps = static_cast<double>(world->clock().stepCount - stepsBefore);
    const double calls = static_cast<double>(count) * (2.0 * static_cast<double>(frames) + steps);
    state.counters["ns_per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["calls_per_frame"] = calls / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Heap allocations per frame of an idle scene in steady state; the goal is zero.
void BM_IdleSceneAllocations(benchmark::State& state) {
    auto world = makeWorld(1000);
    for (int i = 0; i < 120; ++i) world->runFrame(1.0 / 60);  // warm the buffers
    const std::uint64_t before = allocation_counter::count();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        world->runFrame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocation_counter::count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_IdleSceneAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
