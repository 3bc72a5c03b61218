#include "engine/math/Random.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/particles/GamePreset.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// A victory screen's worth of effects: `count` fireworks bursts (up to 128 particles each) plus the
// hit and break effects of a busy moment, warmed for two seconds.
std::unique_ptr<World> makeWorld(int count) {
    random::seed(1);
    auto world = std::make_unique<World>();
    const ParticleSettings fireworks = gamePreset("fireworks");
    for (int i = 0; i < count; ++i) {
        SceneObject& object = world->createObject("fireworks");
        object.setPosition({static_cast<float>(i), 6, 0});
        object.addComponent<ParticleBurst>().setSettings(fireworks);
    }
    for (const char* preset : {"punch-hit", "rack-break", "heal"}) {
        world->createObject("effect").addComponent<ParticleBurst>().setSettings(gamePreset(preset));
    }
    for (int i = 0; i < 120; ++i) world->runFrame(1.0 / 60);
    return world;
}

// One frame: every burst simulates, then the drawer receives every live particle's matrix and colour.
void BM_ParticleFrame(benchmark::State& state) {
    auto world = makeWorld(static_cast<int>(state.range(0)));
    ParticleSystem particles(*world);
    const std::uint64_t before = allocation_counter::count();
    std::uint64_t frames = 0;
    std::size_t instances = 0;
    for (auto _ : state) {
        world->runFrame(1.0 / 60);
        float checksum = 0;
        particles.forEachInstance([&](ParticleMesh, const Mat4& model, const Color& color) {
            checksum += model[3].y + color.g;
            ++instances;
        });
        benchmark::DoNotOptimize(checksum);
        ++frames;
    }
    const double perFrame = 1.0 / static_cast<double>(frames);
    state.counters["particles_per_frame"] = static_cast<double>(instances) * perFrame;
    state.counters["allocations_per_frame"] = static_cast<double>(allocation_counter::count() - before) * perFrame;
}
BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
