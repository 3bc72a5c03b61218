/*
 * Tests the timing, callbacks and lifetime of tween sequences. A test builds a Sequence from
 * tweens, pauses, callbacks or other sequences, runs 1/60 s frames, then compares the objects'
 * values and the entries in events. Entries read name@frame, so a time in seconds times 60 gives
 * the expected number, and their order shows which callback ran first within a frame. Parts have
 * to be added in the frame the sequence is made, because a running sequence refuses more.
 */
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {
protected:
    // Records "name@frame" when called.
    std::function<void()> mark(const std::string& name) {
        // name is copied into the closure, since the callback runs after the argument is gone;
        // frame() is read when it runs.
        return [this, name] { events.push_back(name + "@" + std::to_string(frame())); };
    }

    // Built from the base class's world, which is constructed before these members.
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b");
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunAtTheirTimes) {
    Sequence sequence = tween::sequence(world);
    sequence.append(tween::move(a, {1, 0, 0}, 0.2f).ease(Ease::Linear).onComplete(mark("moveX")))
        .join(tween::scale(b, 2.f, 0.1f).ease(Ease::Linear).onComplete(mark("scale")))
        .appendInterval(0.1f)
        .appendCallback(mark("callback"))
        .append(tween::move(a, {3, 0, 0}, 0.2f).ease(Ease::Linear).onComplete(mark("moveY")))
        .onComplete(mark("sequence"));
    // append places a part at the current end, join at the start of the part before it: both first
    // tweens at 0, the pause from 0.2 to 0.3, the callback at 0.3, the second move from 0.3 to
    // 0.5.
    EXPECT_FLOAT_EQ(sequence.duration(), 0.5f);

    struct Sample {
        int frame;
        float ax;
        float bScale;
    };
    // The second move starts from where the first one left a, at 0.3 s.
    const std::vector<Sample> samples = {
        {3, 0.25f, 1.5f}, {6, 0.5f, 2}, {12, 1, 2}, {15, 1, 2}, {18, 1, 2}, {24, 2, 2}, {30, 3, 2},
    };
    for (const Sample& sample : samples) {
        // Runs only the difference to the next sample, so samples must be in ascending frame
        // order.
        frames(sample.frame - frame());
        EXPECT_NEAR(a.position().x, sample.ax, 1e-4f) << "frame " << sample.frame;
        EXPECT_NEAR(b.localScale().x, sample.bScale, 1e-4f) << "frame " << sample.frame;
    }
    EXPECT_EQ(a.position().x, 3.f);
    EXPECT_EQ(events, (std::vector<std::string>{"scale@6", "moveX@12", "callback@18", "moveY@30", "sequence@30"}));
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(SequenceTest, InsertPlacesATweenAtATimeAndLaterPartsStartFromTheCurrentValue) {
    Sequence sequence = tween::sequence(world);
    sequence.append(tween::scale(a, 1.15f, 0.1f).ease(Ease::OutQuint))
        .append(tween::scale(a, 1.f, 0.3f).onComplete(mark("back")))
        .insert(0.25f, tween::move(b, {1, 0, 0}, 0.05f).onComplete(mark("inserted")));
    frames(6);
    EXPECT_EQ(a.localScale(), Vec3(1.15f));
    frames(9);  // 0.25 s: half the time of the way back, three quarters of it with the default out-quad
    // The way back took its start, 1.15, when it began at 0.1 s: 1.15 - 0.15 * 0.75 = 1.0375. A
    // start read when the tween was made would be 1, and nothing would move.
    EXPECT_NEAR(a.localScale().x, 1.15f - 0.15f * 0.75f, 1e-4f);
    frames(9);
    EXPECT_EQ(a.localScale(), Vec3(1));
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@18", "back@24"}));
}

// Coins of a burst: each coin's sequence waits its own delay, then grows and flies at once; the
// coins join the burst at its start, so they run together and arrive in the order of their delays.
TEST_F(SequenceTest, NestedSequencesJoinedAtTheStartRunTogether) {
    const float delays[] = {0.3f, 0.1f, 0.2f};
    Sequence burst = tween::sequence(world);
    for (int i = 0; i < 3; ++i) {
        SceneObject& coin = world.createObject("coin" + std::to_string(i));
        coin.setLocalScale(Vec3(0));
        Sequence flight = tween::sequence(world);
        flight.appendInterval(delays[i])
            .append(tween::scale(coin, 1.f, 0.2f).ease(Ease::OutCirc))
            .join(tween::move(coin, {0, 5, 0}, 0.6f).ease(Ease::InBack))
            .onComplete(mark("arrive" + std::to_string(i)));
        // Each join lands at 0, and a flight lasts its delay plus the 0.6 s move: 0.9, 0.7 and 0.8
        // s. So coin1 arrives at frame 42, and the burst ends with coin0 at frame 54.
        burst.join(flight);
    }
    burst.onComplete(mark("burst"));
    EXPECT_FLOAT_EQ(burst.duration(), 0.9f);
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"arrive1@42", "arrive2@48", "arrive0@54", "burst@54"}));
}

TEST_F(SequenceTest, KillingASequenceKillsItsPartsWhereTheyAre) {
    Tween move = tween::move(a, {1, 0, 0}, 0.2f).onComplete(mark("move"));
    Sequence sequence = tween::sequence(world);
    sequence.append(move)
        .appendCallback(mark("callback"))
        .append(tween::move(b, {1, 0, 0}, 0.2f))
        .onComplete(mark("sequence"));
    frames(6);
    const Vec3 at = a.position();
    // At 0.1 s the first move is half done; the callback and b's move have not begun, and the kill
    // must keep them from ever starting.
    sequence.kill();
    EXPECT_FALSE(move.isActive());
    frames(30);
    EXPECT_EQ(a.position(), at);
    EXPECT_EQ(b.position(), Vec3(0));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(SequenceTest, KillWithCompleteRunsEveryPartToItsEndInOrder) {
    Sequence sequence = tween::sequence(world);
    sequence.append(tween::move(a, {1, 0, 0}, 0.2f).onComplete(mark("move")))
        .appendCallback(mark("callback"))
        .append(tween::move(b, {2, 0, 0}, 0.2f).onComplete(mark("second")))
        .onComplete(mark("sequence"));
    frames(2);
    // Parts that have not begun are played too, all within this call, so every entry carries frame
    // 2 and not its planned time.
    sequence.kill(true);
    EXPECT_EQ(a.position(), Vec3(1, 0, 0));
    EXPECT_EQ(b.position(), Vec3(2, 0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"move@2", "callback@2", "second@2", "sequence@2"}));
}

TEST_F(SequenceTest, APartWhoseTargetGoesOrIsKilledDropsOutAndTheSequenceGoesOn) {
    Sequence sequence = tween::sequence(world);
    sequence.append(tween::move(a, {1, 0, 0}, 0.2f).onComplete(mark("a")))
        .join(tween::scale(b, 2.f, 0.2f).onComplete(mark("b")))
        .append(tween::move(b, {1, 0, 0}, 0.2f).onComplete(mark("b-move")))
        .onComplete(mark("sequence"));
    frames(3);
    world.destroy(a);
    EXPECT_EQ(tween::killTweensOf(b), 2);  // both parts on b, the later one not begun yet
    // The dropped parts leave their time in place: the sequence still ends at 0.2 + 0.2 = 0.4 s,
    // frame 24. Their own completion callbacks do not run.
    frames(30);
    EXPECT_EQ(events, std::vector<std::string>{"sequence@24"});
    EXPECT_EQ(b.position(), Vec3(0));
}

TEST_F(SequenceTest, ASequenceBoundToATargetDiesWithIt) {
    Sequence sequence = tween::sequence(a);
    sequence.appendInterval(0.5f).appendCallback(mark("callback")).onComplete(mark("sequence"));
    frames(5);
    // Bound to a, the sequence itself is found and counts as one; its pause and callback add
    // nothing to the count.
    EXPECT_EQ(tween::killTweensOf(a), 1);
    EXPECT_FALSE(sequence.isActive());
    frames(40);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    Sequence sequence = tween::sequence(world);
    sequence.onComplete(mark("empty"));
    frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"empty@1"});
    EXPECT_FALSE(sequence.isActive());
    sequence.kill();  // safe on a spent handle
}

TEST_F(SequenceTest, DelayOfTheSequenceShiftsEverything) {
    Sequence sequence = tween::sequence(world);
    // A delay set after the parts still moves them all: the callback from 0 to 0.2 s (frame 12),
    // the end of the move to 0.3 s (frame 18).
    sequence.appendCallback(mark("start")).append(tween::move(a, {1, 0, 0}, 0.1f)).delay(0.2f).onComplete(mark("end"));
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"start@12", "end@18"}));
}

TEST_F(SequenceTest, MisuseIsLoggedAndSkipped) {
    log::Capture capture;
    Tween running = tween::move(a, {1, 0, 0}, 1);
    Sequence started = tween::sequence(world);
    started.appendInterval(1);
    // This frame sets running and started going, which their refusals depend on. The sequences
    // made below it are still open for parts.
    frames(1);

    Sequence sequence = tween::sequence(world);
    Tween part = tween::move(b, {1, 0, 0}, 1);
    sequence.append(part);
    Sequence other = tween::sequence(world);
    struct Case {
        const char* message;
        std::function<void()> misuse;
    };
    const std::vector<Case> cases = {
        {"sequence append: the tween already runs on its own", [&] { sequence.append(running); }},
        {"sequence append: the tween already belongs to a sequence", [&] { other.append(part); }},
        {"sequence append: a sequence cannot contain itself", [&] { sequence.append(sequence); }},
        {"sequence append: the sequence already runs; add its parts in the frame it is made",
         [&] { started.append(tween::scale(b, 2.f, 1)); }},
        {"sequence append: a tween that loops for ever would never let the sequence end",
         [&] { sequence.append(tween::scale(b, 2.f, 1).loops(-1)); }},
        {"sequence appendInterval: the pause must be 0 or more seconds, got -1", [&] { sequence.appendInterval(-1); }},
        {"tween option 'delay' on a tween inside a sequence: its place is fixed when it is added",
         [&] { part.delay(1); }},
        {"sequence join: the tween to add is empty (it completed or was killed)", [&] { sequence.join(Tween()); }},
    };
    for (const Case& c : cases) {
        capture.clear();
        c.misuse();
        EXPECT_TRUE(capture.contains(log::Level::Error, c.message)) << c.message;
    }
    // Only the 1 s of part counts; had one of the refused tweens or the pause of -1 been accepted,
    // the length would differ.
    EXPECT_FLOAT_EQ(sequence.duration(), 1.f);
}
