/*
 * Checks two delay components against the game clock: one returns a pooled copy to its pool, the
 * other deactivates its object. The tests advance the clock with runUntil and look at the object
 * shortly before and shortly after the expected moment. The pool tests use a copy taken in SetUp
 * and record when its release is raised; the others build a plain object with makeFlash. In both,
 * a restart or a new activation must replace the earlier timer.
 */
#include "core/DisableAfterDelay.h"
#include "core/Pool.h"
#include "core/PoolItem.h"
#include "core/ReleaseAfterDelay.h"
#include "engine/scene/CodeTemplate.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::Vec3;

namespace {

// runUntil stops at the first frame that reaches its target, so it can overshoot by less than
// this. Its 1e-9 margin absorbs rounding: 0.95 s is 57 frames, and a sum a hair below 0.95 does
// not cost a 58th.
constexpr double kFrame = 1.0 / 60.0;

class TimerTest : public ::testing::Test {
protected:
    // Runs frames until the game clock has advanced to `time` seconds.
    void runUntil(double time) {
        while (world.clock().time + 1e-9 < time) world.runFrame(kFrame);
    }

    // An object whose timer is set up, as its template data would set it, before it first activates.
    SceneObject& makeFlash(float delay) {
        SceneObject& flash = world.createObject("flash");
        // An object starts active, so it is switched off first; otherwise adding the component
        // would activate it before its delay is set.
        flash.setActive(false);
        flash.addComponent<game::DisableAfterDelay>().SetDisableDelay(delay);
        flash.setActive(true);
        return flash;
    }

    engine::World world;
};

class ReleaseAfterDelayTest : public TimerTest {
protected:
    void SetUp() override {
        // Taken before any frame has run, so the clock stands at its start and the timer begins
        // with the first frame.
        copy = game::Pool::Instance(world)->Get(effect, Vec3(0));
        item = copy->getComponent<game::PoolItem>();
        subscription = item->SubscribeOnRelease([this] {
            ++releases;
            releasedAt = world.clock().time;
        });
    }

    engine::CodeTemplate effect{"Effect", [](SceneObject& root) {
                                    root.addComponent<game::PoolItem>();
                                    root.addComponent<game::ReleaseAfterDelay>().SetDelay(0.5f);
                                }};
    SceneObject* copy = nullptr;
    game::PoolItem* item = nullptr;
    game::DisposablePtr subscription;
    int releases = 0;
    double releasedAt = -1;
};

}  // namespace

TEST_F(ReleaseAfterDelayTest, ANewCopyReturnsToThePoolTheDelayAfterItsFirstFrame) {
    runUntil(0.45);
    EXPECT_TRUE(copy->activeSelf());
    runUntil(0.55);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(releases, 1);
    // Started on the first frame (t = 1/60), so it returns half a second after that.
    EXPECT_NEAR(releasedAt, kFrame + 0.5, kFrame + 1e-6);
    EXPECT_EQ(game::Pool::Instance(world)->IdleCount(effect.instanceId()), 1u);
}

TEST_F(ReleaseAfterDelayTest, ARestartCancelsTheRunningTimer) {
    runUntil(0.3);
    // Restart is called while the copy is still in use. The new timer ends at 0.3 + 0.5 = 0.8 s,
    // and the check at 0.7 s lies past the old end.
    item->Restart();
    runUntil(0.7);
    EXPECT_TRUE(copy->activeSelf()) << "the first timer would have fired at about 0.52 s";
    runUntil(0.85);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(releases, 1);
    EXPECT_NEAR(releasedAt, 0.8, kFrame + 1e-6);
}

TEST_F(ReleaseAfterDelayTest, AReusedCopyRunsItsTimerAgainFromTheReuse) {
    runUntil(0.6);
    ASSERT_EQ(releases, 1);
    // The copy sits idle from about 0.52 s to 1.0 s. Its second run counts from the reuse, so it
    // ends near 1.0 + 0.5 = 1.5 s, between the two checks below.
    runUntil(1.0);
    SceneObject* reused = game::Pool::Instance(world)->Get(effect, Vec3(4, 0, 0));
    ASSERT_EQ(reused, copy);
    runUntil(1.45);
    EXPECT_TRUE(copy->activeSelf());
    runUntil(1.55);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(releases, 2);
}

TEST_F(ReleaseAfterDelayTest, ItsDestructionUnhooksTheRestart) {
    auto* timer = copy->getComponent<game::ReleaseAfterDelay>();
    runUntil(0.1);
    // Removes the timer component alone; the copy and its PoolItem live on. Neither the running
    // timer, due at about 0.52 s, nor one started by the Restart, due at 0.6 s, may release the
    // copy by 1.0 s.
    world.destroyImmediate(*timer);
    item->Restart();
    runUntil(1.0);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(releases, 0);
}

TEST_F(TimerTest, DisableAfterDelayRestartsOnEveryActivation) {
    SceneObject& flash = makeFlash(1.0f);
    runUntil(0.95);
    EXPECT_TRUE(flash.activeSelf());
    runUntil(1.05);
    EXPECT_FALSE(flash.activeSelf());

    flash.setActive(true);  // t = 1.05
    // The second activation at 1.05 s ends near 2.05 s, so 2.0 and 2.1 enclose it.
    runUntil(2.0);
    EXPECT_TRUE(flash.activeSelf());
    runUntil(2.1);
    EXPECT_FALSE(flash.activeSelf());
}

TEST_F(TimerTest, DisableAfterDelayEndsItsTimerWhenDeactivatedEarly) {
    SceneObject& flash = makeFlash(1.0f);
    runUntil(0.5);
    flash.setActive(false);
    runUntil(0.7);
    // A full delay starts here, ending near 0.7 + 1.0 = 1.7 s; the 0.5 s already spent is not
    // credited.
    flash.setActive(true);
    runUntil(1.6);
    EXPECT_TRUE(flash.activeSelf()) << "the first activation's timer would have fired at 1.0 s";
    runUntil(1.75);
    EXPECT_FALSE(flash.activeSelf());
}
