/*
 * Tests single tweens: how they start, progress, loop, complete, die and report bad input.
 * Functions such as tween::move start a tween in the TweenSystem of the target's world and return
 * a Tween handle; frames() then drives it, writing eased values to the target until the time is up
 * and the completion callback runs. The handle only refers to the tween: dropping it does not stop
 * anything, and it turns inactive once the tween completes, is killed or loses its target. Times
 * are checked in frames of 1/60 s, so 0.5 s is 30 frames.
 */
#include "engine/log/Log.h"
#include "engine/tween/JumpDriver.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes to any Panel; it outlives the panels, so tests can read it after one is destroyed.
int panelWrites = 0;

// A stand-in for an interface element: an alpha and a tint.
class Panel : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) {
        alpha_ = alpha;
        // Counts the writes of all panels across tests, so compare it with a count taken earlier,
        // not with 0.
        ++panelWrites;
    }
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) {
        tint_ = tint;
        ++panelWrites;
    }

private:
    float alpha_ = 1;
    Color tint_{1, 1, 1, 1};
};

// The front-end pattern the interface toolkit follows for its groups, images and labels.
Tween fade(Panel& panel, float alpha, float duration) {
    // The getter supplies the start value and the setter receives the eased ones, so Panel itself
    // needs no knowledge of tweens.
    return tween::to(panel, &Panel::alpha, &Panel::setAlpha, alpha, duration);
}

Tween tint(Panel& panel, const Color& color, float duration) {
    return tween::to(panel, &Panel::tint, &Panel::setTint, color, duration);
}

class TweenTest : public TweenFixture {
protected:
    SceneObject& object = world.createObject("box");
};

}  // namespace

TEST_F(TweenTest, MoveLandsExactlyOnItsEndInTheFrameItsTimeIsUpAndCompletesOnce) {
    int completions = 0;
    const Vec3 end{1.3f, -2.7f, 0.1f};
    Tween move = tween::move(object, end, 0.5f).onComplete([&] { ++completions; });
    frames(15);  // 0.25 s: half the time, three quarters of the way with the default out-quad
    EXPECT_NEAR(object.position().x, 0.75f * end.x, 1e-5f);
    frames(14);
    // One frame short, out-quad has covered 1 - (1/30)^2 = 899/900 of the way, so only the last
    // frame may equal the end.
    EXPECT_NE(object.position(), end);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(move.isActive());
    frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(object.position(), end);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.isActive());
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object.position(), end);
}

TEST_F(TweenTest, LocalMoveScaleAndRotationReachTheirEnds) {
    SceneObject& child = world.createObject("child", &object);
    object.setPosition({10, 0, 0});
    const Quat turned = fromEuler({0, 90, 0});
    tween::moveLocal(child, {1, 2, 3}, 0.1f);
    tween::scale(child, 2.5f, 0.2f).ease(Ease::OutBack);
    tween::rotate(object, turned, 0.3f);
    // 18 frames cover the longest tween, 0.3 s. Turning the parent leaves the child's local values
    // alone, so those are compared exactly; the rotation is compared as an angle with a tolerance.
    frames(18);
    EXPECT_EQ(child.localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(child.localScale(), Vec3(2.5f));
    EXPECT_LT(angleBetween(object.rotation(), turned), 1e-3f);
}

TEST_F(TweenTest, DelayWaitsAndTheTweenStartsFromTheValueAtItsStart) {
    int completions = 0;
    tween::move(object, {1, 0, 0}, 0.2f).delay(0.1f).onComplete([&] { ++completions; });
    frames(3);
    object.setPosition({0.5f, 0, 0});  // moved by someone else during the delay
    frames(3);                         // 0.1 s: the tween begins and writes its start
    EXPECT_EQ(object.position().x, 0.5f);
    frames(6);  // half its time: out-quad covers three quarters of 0.5 .. 1
    // Had the start been read when the tween was made, x would be 0.75 here.
    EXPECT_NEAR(object.position().x, 0.875f, 1e-5f);
    frames(5);
    EXPECT_EQ(completions, 0);
    frames(1);  // 18 frames = 0.3 s
    EXPECT_EQ(object.position().x, 1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, JumpHopsTheGivenNumberOfTimesAtTheGivenHeight) {
    // Height 2, three hops, 1 s: each hop takes 20 frames. A quarter into a hop the arc gives 4 *
    // 2 * 0.25 * 0.75 = 1.5.
    tween::jump(object, {6, 0, 0}, 2, 3, 1).ease(Ease::Linear);
    std::vector<float> heights;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_NEAR(object.position().x, 6.f * static_cast<float>(frame()) / 60, 1e-4f) << "frame " << frame();
        heights.push_back(object.position().y);
    }
    int peaks = 0;
    for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
        // Strict on the left and loose on the right, so a top sampled as two equal values counts
        // once.
        if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
    }
    EXPECT_EQ(peaks, 3);
    // frame -> height: a quarter into the first hop, its top, between hops, the second top.
    const std::vector<std::pair<std::size_t, float>> samples = {{5, 1.5f}, {10, 2}, {20, 0}, {30, 2}, {40, 0}, {50, 2}};
    for (const auto& [at, height] : samples) EXPECT_NEAR(heights[at - 1], height, 1e-4f) << "frame " << at;
    EXPECT_EQ(object.position(), Vec3(6, 0, 0));
}

TEST_F(TweenTest, JumpHeightIsMeasuredFromTheLineBetweenStartAndEnd) {
    object.setPosition({0, 1, 0});
    tween::jump(object, {4, 3, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    frames(15);
    EXPECT_NEAR(object.position().x, 2, 1e-4f);
    EXPECT_NEAR(object.position().y, 3, 1e-4f);  // 2 on the line, 1 above it
    frames(15);
    EXPECT_EQ(object.position(), Vec3(4, 3, 0));
}

TEST_F(TweenTest, FadeAndTintFrontEndsDriveAComponent) {
    Panel& panel = object.addComponent<Panel>();
    bool faded = false;
    fade(panel, 0, 0.3f).ease(Ease::OutExpo).onComplete([&] { faded = true; });
    tint(panel, {0, 0, 0, 0}, 0.25f);
    frames(9);
    // Frame 9 is the middle of 0.3 s, where out-expo is 0.96875, so alpha has dropped from 1 to
    // about 0.031. The tint runs beside it on the same panel and ends at frame 15.
    EXPECT_NEAR(panel.alpha(), 1 - applyEase(Ease::OutExpo, 0.5f), 1e-5f);
    frames(9);
    EXPECT_TRUE(faded);
    EXPECT_EQ(panel.alpha(), 0.f);
    EXPECT_EQ(panel.tint(), (Color{0, 0, 0, 0}));
}

TEST_F(TweenTest, KillTweensOfStopsEveryTweenOfTheTargetWithoutCompletingIt) {
    SceneObject& other = world.createObject("other");
    std::vector<std::string> completed;
    Tween move = tween::move(object, {1, 0, 0}, 0.5f).onComplete([&] { completed.push_back("move"); });
    tween::scale(object, 3.f, 0.5f).onComplete([&] { completed.push_back("scale"); });
    tween::move(other, {1, 0, 0}, 0.5f).onComplete([&] { completed.push_back("other"); });
    frames(10);
    const Vec3 position = object.position();
    const Vec3 scale = object.localScale();
    // The count covers both tweens on object but not the one on other, which runs on to frame 30
    // and completes.
    EXPECT_EQ(tween::killTweensOf(object), 2);
    EXPECT_FALSE(move.isActive());
    frames(30);
    EXPECT_EQ(object.position(), position);
    EXPECT_EQ(object.localScale(), scale);
    EXPECT_EQ(completed, std::vector<std::string>{"other"});
    EXPECT_EQ(tween::killTweensOf(object), 0);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    int completions = 0;
    Tween stopped = tween::move(object, {1, 0, 0}, 0.5f).onComplete([&] { ++completions; });
    frames(5);
    const float x = object.position().x;
    stopped.kill();
    stopped.kill();  // a spent handle is safe to kill again
    frames(5);
    EXPECT_EQ(object.position().x, x);
    EXPECT_EQ(completions, 0);

    Tween finished = tween::move(object, {2, 0, 0}, 0.5f).loops(-1).onComplete([&] { ++completions; });
    frames(5);
    // An endless tween never completes by itself; kill(true) puts it on its end value and runs its
    // callback once. The plain kill above ran none, so the total is 1.
    finished.kill(true);
    EXPECT_EQ(object.position().x, 2.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(finished.isActive());
}

TEST_F(TweenTest, LoopsRestartOrSwingBackAndComplete) {
    int completions = 0;
    // Two loops of 6 frames: out to 1 by frame 6 and back to 0 by frame 12, so x is 0.5 at frames
    // 3 and 9, once on each way. With an even count a yoyo ends where it began.
    tween::move(object, {1, 0, 0}, 0.1f).ease(Ease::Linear).loops(2, LoopType::Yoyo).onComplete([&] { ++completions; });
    frames(3);
    EXPECT_NEAR(object.position().x, 0.5f, 1e-4f);
    frames(6);  // a quarter back on the way home
    EXPECT_NEAR(object.position().x, 0.5f, 1e-4f);
    frames(3);
    EXPECT_EQ(object.position().x, 0.f);
    EXPECT_EQ(completions, 1);

    SceneObject& other = world.createObject("other");
    // Without a loop type each loop starts again from 0: frame 9, the middle of loop two, reads
    // 0.5, and the third loop ends at 1.
    Tween restart = tween::moveLocal(other, {1, 0, 0}, 0.1f).ease(Ease::Linear).loops(3);
    frames(9);  // half of the second loop
    EXPECT_NEAR(other.localPosition().x, 0.5f, 1e-4f);
    frames(9);
    EXPECT_EQ(other.localPosition().x, 1.f);
    EXPECT_FALSE(restart.isActive());
}

TEST_F(TweenTest, ATweenDiesQuietlyWithItsTarget) {
    log::Capture capture;
    Panel& panel = object.addComponent<Panel>();
    bool completed = false;
    Tween onPanel = fade(panel, 0, 0.5f).onComplete([&] { completed = true; });
    SceneObject& doomed = world.createObject("doomed");
    Tween onObject = tween::move(doomed, {1, 0, 0}, 0.5f).onComplete([&] { completed = true; });
    frames(3);
    const int writes = panelWrites;
    // The panel goes while its object stays, and doomed goes as a whole object; losing the target
    // either way must end the tween.
    world.destroy(panel);  // deferred: both are still there until the end of the next frame
    world.destroy(doomed);
    frames(1);
    EXPECT_EQ(panelWrites, writes) << "a tween wrote to a component being destroyed";
    EXPECT_FALSE(onPanel.isActive());
    EXPECT_FALSE(onObject.isActive());
    frames(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(capture.count(log::Level::Error), 0u);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, ImmediateDestructionKillsTheTweensOfTheObjectAndItsChildren) {
    SceneObject& child = world.createObject("child", &object);
    Tween onChild = tween::scale(child, 2.f, 0.5f);
    Tween onParent = tween::move(object, {1, 0, 0}, 0.5f);
    frames(2);
    world.destroyImmediate(object);
    // Checked before any frame runs: immediate destruction ends the tweens within the call, the
    // child's included.
    EXPECT_FALSE(onChild.isActive());
    EXPECT_FALSE(onParent.isActive());
    frames(2);
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenTest, ATweenStartedInACompletionCallbackRunsFromTheNextFrame) {
    SceneObject& other = world.createObject("other");
    int secondDone = 0;
    int secondDoneFrame = 0;
    tween::move(object, {1, 0, 0}, 0.1f).onComplete([&] {
        // Started during frame 6, this tween first advances in frame 7: y is 0.5 after three
        // frames, at 9, and the 0.1 s are up at frame 12. Advancing it in the frame that created
        // it would end it at 11.
        tween::move(other, {0, 1, 0}, 0.1f).ease(Ease::Linear).onComplete([&] {
            ++secondDone;
            secondDoneFrame = frame();
        });
    });
    frames(6);
    EXPECT_EQ(other.position(), Vec3(0));
    frames(3);
    EXPECT_NEAR(other.position().y, 0.5f, 1e-4f);
    frames(10);
    EXPECT_EQ(other.position(), Vec3(0, 1, 0));
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(secondDoneFrame, 12);
}

TEST_F(TweenTest, RecordsAreReusedAndOldHandlesStayEmpty) {
    Tween first = tween::move(object, {1, 0, 0}, 0.05f);
    frames(4);
    EXPECT_FALSE(first.isActive());
    Tween second = tween::move(object, {2, 0, 0}, 0.05f);
    // The finished tween's record serves the new one, so the pool stays at one. The old handle
    // must still know that its own tween is over, or first.kill() below would stop second.
    EXPECT_EQ(tweens.recordCount(), 1u);
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(second.isActive());
    first.kill();
    EXPECT_TRUE(second.isActive());
}

// Goods jump onto the drop spot and panels fade every few frames in play: once the pool holds the
// records, starting, running and completing such tweens allocates nothing.
TEST_F(TweenTest, PooledTweensWithSmallCallbacksAllocateNothingOnceWarm) {
    Panel& panel = object.addComponent<Panel>();
    int landed = 0;
    // Runs 8 frames for tweens of 6, so all three are finished and their records free before the
    // next round begins.
    const auto playRound = [&] {
        tween::jump(object, {1, 0, 2}, 0.5f, 1, 0.1f).ease(Ease::Linear).onComplete([&landed] { ++landed; });
        fade(panel, 0.f, 0.1f).onComplete([&landed] { ++landed; });
        tween::scale(object, 2.f, 0.1f);
        frames(8);
    };
    playRound();  // warm: the records and the World's lists are grown
    const std::size_t before = allocation_counter::count();
    for (int round = 0; round < 20; ++round) playRound();
    EXPECT_EQ(allocation_counter::count() - before, 0u);
    // Two callbacks in each of 1 + 20 rounds make 42; the scale tween has none.
    EXPECT_EQ(landed, 42);
    EXPECT_EQ(object.position(), Vec3(1, 0, 2));
}

// A driver too big for a record's own storage, and one the caller made on the heap, run the same way.
TEST_F(TweenTest, DriversOutsideTheRecordsStorageRunToTheirEnd) {
    struct BigDriver final : TweenDriver {
        // Nothing to record here, as apply sets the position from progress alone: 1 at the end
        // gives x = 1.
        void begin(Object&) override {}
        void apply(Object& target, float progress) override {
            static_cast<SceneObject&>(target).setPosition({progress, 0, 0});
        }
        // Twice the inline size makes the driver larger than the slot, whatever kInlineSize is set
        // to.
        std::byte padding[2 * DriverSlot::kInlineSize]{};
    };
    tween::startInPlace<BigDriver>(object, 0.05f);
    frames(4);
    EXPECT_EQ(object.position(), Vec3(1, 0, 0));
    // Ownership of the driver passes on with the unique_ptr. This hop starts at (1, 0, 0), where
    // the big driver left the object.
    tween::start(object, std::make_unique<JumpDriver>(Vec3(0, 0, 3), 1.f, 1), 0.05f);
    frames(4);
    EXPECT_EQ(object.position(), Vec3(0, 0, 3));
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndSkipped) {
    log::Capture capture;
    struct Case {
        const char* message;
        // A function rather than a finished Tween, so that nothing is logged while the table is
        // built and each call, made after clear(), is matched with its own message.
        std::function<Tween()> start;
    };
    const std::vector<Case> cases = {
        {"a tween needs a duration of 0 or more seconds, got -1", [&] { return tween::move(object, {}, -1); }},
        {"jump of 'box' needs at least one jump, got 0", [&] { return tween::jump(object, {}, 1, 0, 1); }},
        {"tween option 'delay' needs 0 or more seconds, got -0.5",
         [&] { return tween::move(object, {}, 1).delay(-0.5f); }},
        {"tween option 'loops' needs a count of 1 or more, or -1 for ever, got 0",
         [&] { return tween::move(object, {}, 1).loops(0); }},
        {"tween option 'ease' on a sequence: sequences run in plain time, ease their parts instead",
         [&] { return Tween(tween::sequence(world)).ease(Ease::Linear); }},
        {"tween option 'ease' on an empty tween handle (the tween completed or was killed)",
         [&] { return Tween().ease(Ease::Linear); }},
    };
    for (const Case& c : cases) {
        capture.clear();
        c.start();
        EXPECT_TRUE(capture.contains(log::Level::Error, c.message)) << c.message;
    }

    SceneObject& doomed = world.createObject("doomed");
    world.destroy(doomed);
    // Destruction is deferred, so doomed can still be reached here, yet a new tween on it is
    // refused and the handle comes back inactive.
    capture.clear();
    EXPECT_FALSE(tween::move(doomed, {}, 1).isActive());
    EXPECT_TRUE(capture.contains(log::Level::Error, "cannot tween 'doomed': it is being destroyed"));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOthersGoOn) {
    log::Capture capture;
    bool secondRan = false;
    // Both tweens end in frame 6. The exception has to be caught within the frame; if it escaped,
    // runFrame would throw into the test.
    tween::move(object, {1, 0, 0}, 0.1f).onComplete([] { throw EmptyHandleError(); });
    tween::scale(object, 2.f, 0.1f).onComplete([&] { secondRan = true; });
    frames(6);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.contains(log::Level::Error, "tween completion callback of 'box' failed"));
}

// A plain TEST with its own World, because TweenFixture would add a TweenSystem. The front end
// logs the problem and returns an inactive handle.
TEST(TweenWithoutSystemTest, FrontEndsSayThatTheTargetsWorldHasNoSystem) {
    World world;
    SceneObject& object = world.createObject("box");
    log::Capture capture;
    EXPECT_FALSE(tween::move(object, {1, 0, 0}, 1).isActive());
    EXPECT_TRUE(capture.contains(log::Level::Error, "tween: the target's world has no tween system"));
}
