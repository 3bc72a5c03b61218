#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// `count` objects, each with a looping move and a looping scale; every fourth one also hops with
// a looping jump and runs a long sequence (a move, a pause, a callback, a scale).
struct Scene {
    explicit Scene(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject& object = world.createObject("box");
            tween::move(object, {1, 0, static_cast<float>(i)}, 1).loops(-1, LoopType::Yoyo);
            tween::scale(object, 2.f, 0.7f).ease(Ease::OutBack).loops(-1);
            if (i % 4 != 0) continue;
            tween::jump(object, {0, 0, 5}, 1, 2, 0.5f).loops(-1);
            Sequence sequence = tween::sequence(world);
            sequence.append(tween::moveLocal(object, {0, 3, 0}, 5000))
                .appendInterval(1)
                .appendCallback([] {})
                .append(tween::rotate(object, fromEuler({0, 90, 0}), 5000));
        }
        world.runFrame(1.0 / 60);
    }

    World world;
    TweenSystem tweens{world};
};

// One 1/60 s frame while the tweens merely run; no tween is made or ends.
void BM_FrameWithTweens(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocation_counter::count();
        scene.world.runFrame(1.0 / 60);
        allocations += allocation_counter::count() - before;
    }
    state.counters["tweens"] = static_cast<double>(scene.tweens.runningCount());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making and finishing a move tween: the pooled record is reused, only the driver is allocated.
void BM_StartAndFinishMove(benchmark::State& state) {
    World world;
    TweenSystem tweens{world};
    SceneObject& object = world.createObject("box");
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocation_counter::count();
        tween::move(object, {1, 2, 3}, 0).onComplete([] {});
        world.runFrame(1.0 / 60);
        allocations += allocation_counter::count() - before;
    }
    state.counters["allocs_per_tween"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["records"] = static_cast<double>(tweens.recordCount());
}
BENCHMARK(BM_StartAndFinishMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
