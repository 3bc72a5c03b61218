// One physics step of each level in play, and of crowd-sandbox, against the same world in plain
// Bullet. The host is the headless program's; the autoplayer plays each level for a while first (the
// hero walking, the staff on their rounds, racks broken) and goes on playing while it is measured.
// The plain copy is rebuilt from the game's Bullet world after loading and whenever its objects change,
// and takes over the game's state at the start of every step, so the two solve the same step.
#include "app/GameTypes.h"
#include "bench/plain/PlainBulletWorld.h"
#include "bench/plain/StepWork.h"
#include "bench/plain/ThreadClock.h"
#include "bench/plain/WorkSum.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "flow/Locator.h"
#include "flow/RunTotals.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"
#include "tests/support/program/HeadlessPlayer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

constexpr double kPlaySeconds = 15;
// 15 s of game time: a level stays in play while it is measured.
constexpr int kMeasuredSteps = 750;

// Both sides of every step once measuring starts: just before the game's physics system runs, the
// plain copy takes over the game's state and takes its own step; then the game's step is timed up to
// the matching StepStop.
struct StepRecord {
    PhysicsWorld* game = nullptr;
    std::unique_ptr<bench::PlainBulletWorld> plain;
    bool measuring = false;
    double gameStart = 0;
    double gameSeconds = 0;
    double plainSeconds = 0;
    std::size_t newsAtStart = 0;
    std::size_t news = 0;
    std::size_t bulletNewsAtStart = 0;
    std::size_t bulletNews = 0;
    std::size_t bulletHeapAtStart = 0;
    std::size_t bulletHeap = 0;
    std::uint64_t steps = 0;
    std::uint64_t rebuilds = 0;
    bench::WorkSum gameWork;
    bench::WorkSum plainWork;
};

struct StepStart final : FrameSystem {
    explicit StepStart(StepRecord& target) : record(target) {}
    void physicsStep(float) override {
        if (!record.measuring) return;
        if (!record.plain || !record.plain->matches()) {
            record.plain.reset();
            record.plain = std::make_unique<bench::PlainBulletWorld>(*record.game);
            ++record.rebuilds;
        }
        record.plain->follow();
        const double plainStart = bench::threadSeconds();
        record.plain->step();
        record.plainSeconds += bench::threadSeconds() - plainStart;
        record.newsAtStart = allocation_counter::count();
        record.bulletNewsAtStart = bullet_allocation_counter::count();
        record.bulletHeapAtStart = bullet_allocation_counter::heapCount();
        record.gameStart = bench::threadSeconds();
    }
    StepRecord& record;
};

struct StepStop final : FrameSystem {
    explicit StepStop(StepRecord& target) : record(target) {}
    void physicsStep(float) override {
        if (!record.measuring) return;
        record.gameSeconds += bench::threadSeconds() - record.gameStart;
        record.news += allocation_counter::count() - record.newsAtStart;
        record.bulletNews += bullet_allocation_counter::count() - record.bulletNewsAtStart;
        record.bulletHeap += bullet_allocation_counter::heapCount() - record.bulletHeapAtStart;
        ++record.steps;
        record.gameWork.add(bench::StepWork::of(record.game->bullet()));
        record.plainWork.add(bench::StepWork::of(record.plain->bullet()));
    }
    StepRecord& record;
};

// The headless program around one scene, with the step record bracketing the physics system.
struct Host {
    Host(const std::string& scene, std::optional<int> levelIndex) {
        if (levelIndex) HeadlessPlayer::startAtLevel(store, *levelIndex);
        world.provide(&store);
        world.provide(&input);
        input.setScreenSize(static_cast<int>(ProgramWorld::kScreen.x), static_cast<int>(ProgramWorld::kScreen.y));
        world.addSystem(inputFrames);
        world.addSystem(stepStart);
        physics = std::make_unique<PhysicsSystem>(world);
        world.addSystem(stepStop);
        record.game = &physics->physics();
        tweens = std::make_unique<TweenSystem>(world);
        player.emplace(world, input);
        registerAllTypes(types);
        content =
            std::make_unique<ContentLibrary>(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
        world.setSceneBuilder(content->sceneBuilder());
        if (!world.loadSceneNow(scene)) throw std::runtime_error("scene " + scene + " does not build");
        while (world.clock().time < kPlaySeconds) frame();
        record.measuring = true;
        levelsBefore = player->tally.completed().size();
    }
    ~Host() {
        world.unloadAll();
        world.provide<input::InputSystem>(nullptr);
        world.provide<PreferenceStore>(nullptr);
    }
    void frame() { world.runFrame(Time::kFixedDeltaTime); }
    int racksBroken() {
        const game::RunTotals* totals = game::Locator::Totals(world);
        return totals ? totals->RacksBroken : 0;
    }

    PreferenceStore store;
    World world;
    input::InputSystem input;
    input::InputFrameSystem inputFrames{input};
    StepRecord record;
    StepStart stepStart{record};
    StepStop stepStop{record};
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::optional<HeadlessPlayer> player;  // made once physics and tweens are in, as the program does
    std::size_t levelsBefore = 0;
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
};

// Each iteration is one frame of one physics step; the benchmark's time is the game's physics step.
void runSteps(benchmark::State& state, Host& host) {
    for (auto _ : state) {
        const double gameBefore = host.record.gameSeconds;
        host.frame();
        state.SetIterationTime(host.record.gameSeconds - gameBefore);
    }
    const StepRecord& record = host.record;
    const double steps = static_cast<double>(record.steps);
    state.counters["plain_us"] = record.plainSeconds / steps * 1e6;
    state.counters["ratio"] = record.gameSeconds / record.plainSeconds;
    state.counters["news_per_step"] = static_cast<double>(record.news) / steps;
    state.counters["bullet_news_per_step"] = static_cast<double>(record.bulletNews) / steps;
    state.counters["bullet_heap_per_step"] = static_cast<double>(record.bulletHeap) / steps;
    state.counters["plain_rebuilds"] = static_cast<double>(record.rebuilds);
    state.counters["racks_broken"] = host.racksBroken();
    state.counters["levels_completed"] = static_cast<double>(host.player->tally.completed().size() - host.levelsBefore);
    record.gameWork.report(state, "", steps);
    record.plainWork.report(state, "plain_", steps);
}

void BM_LevelStep(benchmark::State& state) {
    Host host("main", static_cast<int>(state.range(0)));
    runSteps(state, host);
}
BENCHMARK(BM_LevelStep)
    ->DenseRange(0, 7)
    ->ArgName("level")
    ->Iterations(kMeasuredSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CrowdSandboxStep(benchmark::State& state) {
    Host host("crowd-sandbox", std::nullopt);
    runSteps(state, host);
}
BENCHMARK(BM_CrowdSandboxStep)->Iterations(kMeasuredSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
