/*
 * Counts heap allocations while the sandbox scene runs in its steady state, once with the hero
 * standing and once with a finger circling on the stick. The fixture joins the interface to the
 * world and its input, `measure` loads the scene, lets it settle and counts over a fixed number of
 * frames, and the tests expect zero both for whole frames and for the physics steps inside them.
 */
#include "app/EventRouting.h"
#include "engine/ui/UiSystem.h"
#include "engine/uidraw/GlyphFontMetrics.h"
#include "engine/uidraw/SpriteLibrary.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BulletAllocationCounter.h"
#include "tests/support/program/ProgramWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Bullet allocates through its own hook, not operator new: count it too.
std::size_t allocations() { return allocation_counter::count() + bullet_allocation_counter::count(); }

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 120;

// The headless program's set-up around the content folder's sandbox scene, with the interface after
// tweens as in the program and input routed to it.
class SteadyFrameAllocationTest : public testing::Test, protected ProgramWorld {
protected:
    // The meter is given the combined count, so Bullet's allocations show up in the per-step
    // figure too.
    SteadyFrameAllocationTest() {
        meter.allocations = allocations;
        sprites.loadFolder(std::filesystem::path(SHOPRAID_SOURCE_DIR) / "content" / "sprites");
        ui.setFontMetrics(&fontMetrics);
        ui.setSpriteSizes(&sprites);
        world.addSystem(ui);
        routeInputToUi(input, ui);
    }

    // `ui` is a member of this class and is destroyed before the base that holds the world and
    // input. The listener and the system are therefore detached here, or both would be left
    // pointing at a dead object.
    ~SteadyFrameAllocationTest() override {
        world.unloadAll();
        input.setEventListener(nullptr);
        world.removeSystem(ui);
    }

    // A finger held on the stick and circled round its centre, one move a frame, or no finger.
    void frame(bool walking) {
        if (walking) {
            // Two radians per second on a 120 pixel circle is about 4 pixels a frame, so each
            // frame brings a real move.
            const float angle = 2.0f * static_cast<float>(world.clock().time);
            input.push({input::InputEventType::Move, kStickCentre + 120.0f * Vec2(std::cos(angle), std::sin(angle))});
        }
        world.runFrame(kFrameSeconds);
    }

    // Both fields hold allocation counts: `frames` is the total over the measured frames, steps
    // included, and `steps` only the part made inside physics steps.
    struct Counts {
        std::size_t frames;
        std::size_t steps;
    };
    Counts measure(bool walking) {
        EXPECT_TRUE(world.loadSceneNow("sandbox"));
        if (walking) input.push({input::InputEventType::Press, kStickCentre});
        // Two seconds of play at 1/60 s a frame, so what is allocated by the load, the press and
        // the first frames stays out of the count.
        for (int i = 0; i < kSettleFrames; ++i) frame(walking);
        meter.restart();
        const std::size_t before = allocations();
        const std::uint64_t stepsBefore = world.clock().stepCount;
        for (int i = 0; i < kMeasuredFrames; ++i) frame(walking);
        // With no step run, a count of zero for the steps would prove nothing.
        EXPECT_GT(world.clock().stepCount, stepsBefore) << "the frames ran physics steps";
        return {allocations() - before, meter.allocationsInSteps};
    }

    static constexpr Vec2 kStickCentre{270, 300};

    // Declared before `ui`, which is given pointers to both, so they are destroyed after it.
    GlyphFontMetrics fontMetrics;
    SpriteLibrary sprites;
    UiSystem ui{world, {540, 960}};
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
