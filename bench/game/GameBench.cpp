// What a player waits for around the shop: the load of each level of the list (instantiating its
// template under the holder and running its first frame, next to the main scene), and one frame of the
// interface with every window and the upgrades panel shown (windows' and widgets' updates, layout and
// draw list), with heap allocations per frame in steady state.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "model/GameSession.h"
#include "model/MyVibration.h"
#include "sequence/TemplatesContainer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/program/InterfaceWorld.h"
#include "windows/CanvasBasedWindow.h"
#include "windows/SceneUI.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The host with the content folder open, as the program sets it up headless.
struct Host : InterfaceWorld {
    Host() { world.setSceneBuilder(library->sceneBuilder()); }
};

void BM_LevelLoad(benchmark::State& state) {
    Host host;
    host.world.loadSceneNow("main");
    host.frame();
    const auto& levels =
        host.library->load<game::TemplatesContainer>(game::TemplatesContainer::kLevelListName).Levels();
    const engine::Template& level = *levels.at(static_cast<std::size_t>(state.range(0)));
    engine::SceneObject* holder = host.world.findObject("Level Holder");
    // The level the main scene made goes, so each load is the only level.
    for (std::size_t i = 0; i < holder->childCount(); ++i) host.world.destroy(holder->child(i));
    host.frame();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::SceneObject* made = level.instantiate(*holder, holder->position(), engine::identityRotation());
        host.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        host.world.destroy(*made);
        host.frame();
        state.ResumeTiming();
    }
    state.SetLabel(level.name());
}
BENCHMARK(BM_LevelLoad)->DenseRange(0, 7)->ArgName("level")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InterfaceFrame(benchmark::State& state) {
    Host host;
    host.world.createObject("Session").addComponent<game::GameSession>();
    engine::SceneObject& ui = host.world.createObject("UI");
    for (const char* name : {"templates/ui/GameWindow", "templates/ui/VictoryWindow", "templates/ui/LosingWindow"}) {
        engine::SceneObject* window =
            host.library->load<engine::Template>(name).instantiate(ui, engine::Vec3(0), engine::identityRotation());
        window->getComponent<game::CanvasBasedWindow>()->Enable(true, 0, 0);
    }
    for (int i = 0; i < 120; ++i) host.frame();
    const std::uint64_t before = allocation_counter::count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        host.frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocation_counter::count() - before) / static_cast<double>(frames);
    state.counters["draw_items"] = static_cast<double>(host.ui.drawList().size());
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

// The program from its start to the first drawn frames of the game window (four frames: the loader,
// the main scene, the level and its window; then it quits),
// in a window; skipped without a display (scripts/bench runs it under xvfb-run).
void BM_StartUpToFirstFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display");
        return;
    }
    const std::string prefs = std::string(SHOPRAID_BINARY_DIR) + "/bench-startup-prefs.db";
    const std::string command = std::string(SHOPRAID_BINARY_DIR) +
                                "/app/shopraid --frames 4 --log-level error --prefs " + prefs + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
