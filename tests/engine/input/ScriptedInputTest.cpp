/*
 * Tests the player that feeds a parsed script into an input system as game time advances. Each
 * call to advance pushes the events that have come due, and the system applies them when
 * processEvents runs. The tests step through time once in even frames and once in a single long
 * jump, checking when events arrive, in what order, and when the player reports that it has
 * finished.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::input;

namespace {

// A parse failure is recorded with its message and an empty script is returned. EXPECT is used
// because the fatal ASSERT form cannot appear in a function that returns a value.
InputScript scriptOf(const char* text) {
    std::string error;
    auto script = InputScript::parse(text, "test", error);
    EXPECT_TRUE(script) << error;
    return script.value_or(InputScript{});
}

}  // namespace

TEST(ScriptedInput, PushesEachEventOnTheFrameItsTimeComes) {
    InputSystem system;
    ScriptedInput player(scriptOf(R"({"events": [
        {"t": 0, "type": "move", "x": 1, "y": 1},
        {"t": 0.5, "type": "press", "x": 270, "y": 300},
        {"t": 0.51, "type": "move", "x": 280, "y": 300},
        {"t": 0.51, "type": "move", "x": 290, "y": 300},
        {"t": 1.0, "type": "release"} ]})"),
                         system);
    // Frame n starts at the accumulated time n/60, as the headless loop counts it.
    struct Pushed {
        int frame;
        std::size_t count;
    };
    std::vector<Pushed> pushed;
    double gameTime = 0;
    // The count is read between advance and processEvents, so it holds just this frame's events.
    // An event at 0.51 s falls at 0.51 * 60 = 30.6 frames and so arrives on frame 31. Running on
    // to frame 70 shows that nothing is pushed again after the last event at frame 60.
    for (int frame = 0; frame <= 70; ++frame) {
        player.advance(gameTime);
        if (system.queuedEventCount() > 0) pushed.push_back({frame, system.queuedEventCount()});
        system.processEvents();
        if (frame == 30) {
            EXPECT_TRUE(system.pointer().pressed);
            EXPECT_EQ(system.pointer().position, Vec2(270, 300));
        }
        if (frame == 31) {
            EXPECT_EQ(system.pointer().position, Vec2(290, 300)) << "same-time events keep their order";
        }
        // Summing 1/60 collects rounding error, so the time at frame 30 need not equal 0.5
        // exactly. The player has to tolerate that, or the press could slip to frame 31.
        gameTime += 1.0 / 60.0;
    }
    ASSERT_EQ(pushed.size(), 4u);
    EXPECT_EQ(pushed[0].frame, 0);
    EXPECT_EQ(pushed[1].frame, 30) << "0.5 s is frame 30 despite rounding";
    EXPECT_EQ(pushed[2].frame, 31);
    EXPECT_EQ(pushed[2].count, 2u);
    EXPECT_EQ(pushed[3].frame, 60);
    EXPECT_FALSE(system.pointer().pressed);
    EXPECT_TRUE(player.finished());
}

TEST(ScriptedInput, LongFrameDeliversEverythingDueAtOnceInOrder) {
    InputSystem system;
    ScriptedInput player(scriptOf(R"({"events": [
        {"t": 0.1, "type": "press", "x": 10, "y": 10},
        {"t": 0.2, "type": "release"},
        {"t": 0.3, "type": "key_down", "key": "space"},
        {"t": 5.0, "type": "key_up", "key": "space"} ]})"),
                         system);
    player.advance(0.05);
    EXPECT_EQ(system.queuedEventCount(), 0u);
    // Jumping from 0.05 to 1.0 passes the events at 0.1, 0.2 and 0.3 together. The one at 5.0
    // stays pending, which is why the player is not finished and Space is still held.
    player.advance(1.0);
    EXPECT_EQ(system.queuedEventCount(), 3u);
    system.processEvents();
    EXPECT_FALSE(system.pointer().pressed);
    EXPECT_EQ(system.pointer().position, Vec2(10, 10));
    EXPECT_TRUE(system.keyboard().isDown(Key::Space));
    EXPECT_FALSE(player.finished());
}
