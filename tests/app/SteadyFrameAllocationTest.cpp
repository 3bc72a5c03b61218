#include "app/EventRouting.h"
#include "app/GameTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/InputFrameSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/GlyphFontMetrics.h"
#include "engine/uidraw/SpriteLibrary.h"
#include "tests/support/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {

// Bullet allocates through its own hook (malloc by default), not operator new: count it too.
std::size_t bulletAllocations = 0;
void* countingBulletAlloc(std::size_t size) {
    ++bulletAllocations;
    return std::malloc(size);
}
void bulletFree(void* memory) { std::free(memory); }

std::size_t allocations() { return allocation_counter::count() + bulletAllocations; }

// Allocations inside the physics steps alone: one system just before the physics system and one
// just after it bracket the world's step.
struct StepMeter {
    std::size_t total = 0;
    std::size_t startedAt = 0;
};
struct StepStart final : FrameSystem {
    explicit StepStart(StepMeter& target) : meter(target) {}
    void physicsStep(float) override { meter.startedAt = allocations(); }
    StepMeter& meter;
};
struct StepStop final : FrameSystem {
    explicit StepStop(StepMeter& target) : meter(target) {}
    void physicsStep(float) override { meter.total += allocations() - meter.startedAt; }
    StepMeter& meter;
};

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 120;

// The headless program's set-up around the content folder's sandbox scene: input frames, physics,
// tweens and the interface in the program's order, input routed to the interface.
class SteadyFrameAllocationTest : public testing::Test {
protected:
    static void SetUpTestSuite() { btAlignedAllocSetCustom(countingBulletAlloc, bulletFree); }
    static void TearDownTestSuite() { btAlignedAllocSetCustom(nullptr, nullptr); }

    SteadyFrameAllocationTest() {
        world.provide(&store);
        world.provide(&input);
        input.setScreenSize(540, 960);
        world.addSystem(inputFrames);
        world.addSystem(stepStart);
        physics = std::make_unique<PhysicsSystem>(world);
        world.addSystem(stepStop);
        tweens = std::make_unique<TweenSystem>(world);
        sprites.loadFolder(std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content" / "sprites");
        ui.setFontMetrics(&fontMetrics);
        ui.setSpriteSizes(&sprites);
        world.addSystem(ui);
        routeInputToUi(input, ui);
        registerAllTypes(types);
        content =
            std::make_unique<ContentLibrary>(world, std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content", types);
        world.setSceneBuilder(content->sceneBuilder());
    }

    ~SteadyFrameAllocationTest() override {
        world.unloadAll();
        input.setEventListener(nullptr);
        world.removeSystem(ui);
        tweens.reset();
        physics.reset();
        world.provide<input::InputSystem>(nullptr);
        world.provide<PreferenceStore>(nullptr);
    }

    // A finger held on the stick and circled round its centre, one move a frame, or no finger.
    void frame(bool walking) {
        if (walking) {
            const float angle = 2.0f * static_cast<float>(world.clock().time);
            input.push({input::InputEventType::Move, kStickCentre + 120.0f * Vec2(std::cos(angle), std::sin(angle))});
        }
        world.runFrame(kFrameSeconds);
    }

    struct Counts {
        std::size_t frames;
        std::size_t steps;
    };
    Counts measure(bool walking) {
        EXPECT_TRUE(world.loadSceneNow("sandbox"));
        if (walking) input.push({input::InputEventType::Press, kStickCentre});
        for (int i = 0; i < kSettleFrames; ++i) frame(walking);
        stepMeter.total = 0;
        const std::size_t before = allocations();
        const std::uint64_t stepsBefore = world.clock().stepCount;
        for (int i = 0; i < kMeasuredFrames; ++i) frame(walking);
        EXPECT_GT(world.clock().stepCount, stepsBefore) << "the frames ran physics steps";
        return {allocations() - before, stepMeter.total};
    }

    static constexpr Vec2 kStickCentre{270, 300};

    PreferenceStore store;
    World world;
    input::InputSystem input;
    input::InputFrameSystem inputFrames{input};
    StepMeter stepMeter;
    StepStart stepStart{stepMeter};
    StepStop stepStop{stepMeter};
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<TweenSystem> tweens;
    GlyphFontMetrics fontMetrics;
    SpriteLibrary sprites;
    UiSystem ui{world, {540, 960}};
    TypeRegistry types;
    std::unique_ptr<ContentLibrary> content;
};

}  // namespace

TEST_F(SteadyFrameAllocationTest, AStandingHerosFramesAndStepsAllocateNothing) {
    const Counts counts = measure(false);
    EXPECT_EQ(counts.steps, 0u) << "heap allocations in the physics steps of " << kMeasuredFrames << " frames";
    EXPECT_EQ(counts.frames, 0u) << "heap allocations in " << kMeasuredFrames << " whole frames";
}

TEST_F(SteadyFrameAllocationTest, AWalkingHerosFramesAndStepsAllocateNothing) {
    const Counts counts = measure(true);
    EXPECT_EQ(counts.steps, 0u) << "heap allocations in the physics steps of " << kMeasuredFrames << " frames";
    EXPECT_EQ(counts.frames, 0u) << "heap allocations in " << kMeasuredFrames << " whole frames";
}
