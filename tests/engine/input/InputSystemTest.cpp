/*
 * Checks how queued device events become pointer and keyboard state. Events are pushed first and
 * change nothing until processEvents applies them in order and empties the queue, so nearly every
 * test follows the sequence push, process, read. Further tests cover the screen size, which system
 * a world reads, the listener that runs ahead of each event, and the absence of heap allocations
 * during a drag.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/DefaultInputControls.h"
#include "engine/input/InputActionAsset.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::input;

namespace {

InputEvent press(float x, float y) { return {InputEventType::Press, {x, y}}; }
InputEvent move(float x, float y) { return {InputEventType::Move, {x, y}}; }
// The position defaults to zero because a release does not move the pointer. One case passes 99,
// 99 to prove that it is ignored.
InputEvent release(float x = 0, float y = 0) { return {InputEventType::Release, {x, y}}; }
InputEvent keyDown(Key key) { return {InputEventType::KeyDown, {}, key}; }
InputEvent keyUp(Key key) { return {InputEventType::KeyUp, {}, key}; }

}  // namespace

TEST(InputSystem, EventSequencesBuildThePointerState) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        Vec2 position;
        bool pressed;
    };
    // Position and pressed state are independent: a move changes the position with or without a
    // press, and a release clears the pressed state alone. After a press at 10, 20, a move to 30,
    // 40 and a release at 99, 99, the pointer stays at 30, 40.
    const Case cases[] = {
        {"nothing yet", {}, {0, 0}, false},
        {"press moves the pointer", {press(270, 300)}, {270, 300}, true},
        {"move while pressed", {press(270, 300), move(470, 310)}, {470, 310}, true},
        {"release keeps the last position", {press(10, 20), move(30, 40), release(99, 99)}, {30, 40}, false},
        {"hover without a press", {move(5, 6)}, {5, 6}, false},
        {"second press jumps", {press(1, 2), release(), press(300, 400)}, {300, 400}, true},
        {"keys leave the pointer", {press(1, 2), keyDown(Key::Space)}, {1, 2}, true},
    };
    for (const Case& c : cases) {
        // A new system for each case keeps a position or press from leaking into the next one.
        InputSystem system;
        for (const InputEvent& e : c.events) system.push(e);
        system.processEvents();
        EXPECT_EQ(system.pointer().position, c.position) << c.name;
        EXPECT_EQ(system.pointer().pressed, c.pressed) << c.name;
    }
}

TEST(InputSystem, KeysAreHeldFromDownToUp) {
    InputSystem system;
    system.push(keyDown(Key::Space));
    system.push(keyDown(Key::Left));
    // Space goes down and up within one batch, so after processing it reads as up, while Left,
    // which got no key up, is still held.
    system.push(keyUp(Key::Space));
    system.processEvents();
    EXPECT_FALSE(system.keyboard().isDown(Key::Space));
    EXPECT_TRUE(system.keyboard().isDown(Key::Left));
    EXPECT_FALSE(system.keyboard().isDown(Key::D));
    EXPECT_TRUE(system.isPressed(Control::keyboard(Key::Left)));
}

TEST(InputSystem, QueuedEventsWaitForProcessEvents) {
    InputSystem system;
    system.push(press(50, 60));
    EXPECT_EQ(system.queuedEventCount(), 1u);
    // The press is already in the queue here, yet the state must not show it before processEvents
    // runs.
    EXPECT_FALSE(system.pointer().pressed);
    system.processEvents();
    EXPECT_TRUE(system.pointer().pressed);
    EXPECT_EQ(system.queuedEventCount(), 0u);
}

TEST(InputSystem, ScreenSizeDefaultsToPhonePortraitAndRefusesNonPositiveSizes) {
    InputSystem system;
    EXPECT_EQ(system.screenSize(), Vec2(540, 960));
    system.setScreenSize(1080, 1920);
    EXPECT_EQ(system.screenSize(), Vec2(1080, 1920));

    log::Capture capture;
    // One non-positive side is enough to refuse the whole size. The previous 1080 by 1920 stays in
    // force and the refusal is logged as an error.
    system.setScreenSize(0, 500);
    EXPECT_EQ(system.screenSize(), Vec2(1080, 1920));
    EXPECT_TRUE(capture.contains(log::Level::Error, "screen size 0x500 refused"));
}

TEST(InputSystem, AWorldReadsTheSystemItWasGivenOrItsOwn) {
    World world;
    InputSystem& own = InputSystem::of(world);
    // Asking twice must give the same object, otherwise state built up through one reference would
    // be lost to the next caller.
    EXPECT_EQ(&InputSystem::of(world), &own);
    InputSystem given;
    world.provide(&given);
    EXPECT_EQ(&InputSystem::of(world), &given);
    World other;
    EXPECT_NE(&InputSystem::of(other), &given) << "another world is not fed by this one's devices";
    // Providing null withdraws the given system, and the world goes back to the very instance it
    // used before, not to a new one.
    world.provide<InputSystem>(nullptr);
    EXPECT_EQ(&InputSystem::of(world), &own);
}

TEST(InputSystemListener, HearsEveryEventBeforeItIsApplied) {
    engine::input::InputSystem system;
    std::vector<bool> pressedWhenHeard;
    // The listener reads the live pointer state at the moment it is called. The press is heard
    // while the pointer is still up and the release while it is still down, which gives false,
    // true. Calling it after each event was applied would give true, false.
    system.setEventListener(
        [&](const engine::input::InputEvent&) { pressedWhenHeard.push_back(system.pointer().pressed); });
    system.push({engine::input::InputEventType::Press, {10, 20}});
    system.push({engine::input::InputEventType::Release, {10, 20}});
    system.processEvents();
    EXPECT_EQ(pressedWhenHeard, (std::vector<bool>{false, true}));
}

TEST(InputSystem, ADragAllocatesNothingOnceItMoves) {
    // The game's subscriptions: presses and releases, none on the pointer's position.
    InputSystem system;
    InputActionAsset controls(kDefaultInputControls, system);
    controls.findMap("Hero", true)->enable();
    int presses = 0;
    controls.findAction("Hero/TouchButton", true)->subscribe(InputActionPhase::Started, [&](InputAction&) {
        ++presses;
    });
    system.push(press(100, 100));
    system.processEvents();
    // The press and one first move run before counting starts, so any memory set aside on first
    // use is not charged to the drag.
    system.push(move(101, 100));
    system.processEvents();

    // Only the difference between two readings matters, since the setup above has already
    // allocated. The loop moves x from 102 to 102 + 49 = 151, which is the final position checked
    // below.
    const std::size_t before = allocation_counter::count();
    for (int i = 0; i < 50; ++i) {
        system.push(move(102.0f + static_cast<float>(i), 100));
        system.processEvents();
    }
    EXPECT_EQ(allocation_counter::count() - before, 0u);
    EXPECT_EQ(system.pointer().position, Vec2(151, 100));
    // Fifty-one moves under a held press must not start the action again.
    EXPECT_EQ(presses, 1);
}
