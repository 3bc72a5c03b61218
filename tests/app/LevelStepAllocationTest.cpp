#include "engine/math/Random.h"
#include "engine/scene/BlockPool.h"
#include "flow/Locator.h"
#include "flow/RunTotals.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/program/HeadlessPlayer.h"
#include "tests/support/program/ProgramWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr double kPlaySeconds = 40;
constexpr std::uint64_t kSeed = 1;

// A level and when its play is measured from: by then its staff are in and their ragdolls jointed.
struct LevelCase {
    int index;
    double loadSeconds;
};

// A level of the content played by the autoplayer, as the headless program plays it.
class LevelStepAllocationTest : public testing::TestWithParam<LevelCase>, protected ProgramWorld {
protected:
    LevelStepAllocationTest() {
        // Each case plays its own game whatever ran before it in the process.
        engine::random::seed(kSeed);
        meter.allocations = allocation_counter::count;
        HeadlessPlayer::startAtLevel(store, GetParam().index);
    }

    ~LevelStepAllocationTest() override { world.unloadAll(); }

    // Until `seconds` of game time, or up to the level's completion: the step that completes it
    // writes the store and refreshes the shop, and is left out.
    void runUntil(double seconds) {
        const game::RunTotals& totals = *game::Locator::Totals(world);
        const int paid = totals.IncomePaid;
        while (world.clock().time < seconds) {
            const std::size_t allocationsBefore = meter.allocationsInSteps;
            world.runFrame(Time::kFixedDeltaTime);
            if (totals.IncomePaid != paid) {
                meter.allocationsInSteps = allocationsBefore;
                return;
            }
        }
    }

    HeadlessPlayer player{world, input};
};

}  // namespace

// After the level has loaded, its physics steps (the contact hooks of racks a guard breaks and of
// goods taken and delivered included) take nothing from the heap, Bullet's new runs of blocks
// included: the solver's and the contact tracking's lists, the hooks' hearers and the effects were
// all made ready at the load.
TEST_P(LevelStepAllocationTest, TheStepsOfALevelInPlayAllocateNothingAfterItsLoad) {
    // Under the address sanitizer every block the pools would keep (Bullet's, routines' frames)
    // comes from the heap.
    if (!BlockPool::keepsBlocks()) GTEST_SKIP() << "the address sanitizer's build keeps no blocks";
    ASSERT_TRUE(world.loadSceneNow("main"));
    runUntil(GetParam().loadSeconds);
    const game::RunTotals& totals = *game::Locator::Totals(world);
    const int racksBefore = totals.RacksBroken;
    const int deliveredBefore = totals.GoodsDelivered;
    meter.restart();
    runUntil(kPlaySeconds);
    ASSERT_GT(meter.steps, 300u);
    EXPECT_GT(totals.RacksBroken, racksBefore) << "racks break while it is measured";
    EXPECT_GT(totals.GoodsDelivered, deliveredBefore) << "goods are delivered while it is measured";
    EXPECT_EQ(meter.allocationsInSteps, 0u) << "heap allocations in " << meter.steps << " steps";
}

// The first level (done in about 15 s), a small one, a middle one and the largest, each with racks
// broken and goods delivered while it is measured.
INSTANTIATE_TEST_SUITE_P(Levels, LevelStepAllocationTest,
                         testing::Values(LevelCase{0, 4}, LevelCase{1, 10}, LevelCase{5, 10}, LevelCase{7, 10}));
