/*
 * Tests when coroutine routines started on a component resume and what ends them. Each test starts
 * a routine of Waiter, advances world in 1/60 s frames and checks the strings the routine left in
 * events, which carry the frame or step count at that moment. Counts start at 0 with the fresh
 * World of each test, so the expected numbers are absolute.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> events;

class Waiter : public Component {
public:
    // mark is taken by value so that the coroutine frame holds its own copy; a reference to the
    // caller's temporary would dangle after the first suspension.
    Routine waitThenMark(float seconds, std::string mark) {
        co_await waitSeconds(seconds);
        events.push_back(mark + "@" + std::to_string(Time::frameCount()));
    }
    Routine everyFrame() {
        for (;;) {
            events.push_back("tick@" + std::to_string(Time::frameCount()));
            co_await nextFrame();
        }
    }
    Routine atEndAndStep() {
        co_await endOfFrame();
        events.push_back("end@" + std::to_string(Time::frameCount()));
        co_await nextStep();
        events.push_back("step@" + std::to_string(Time::stepCount()));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // events outlives the fixture, so entries of an earlier test would otherwise leak into
        // this one.
        events.clear();
        object = &world.createObject("o");
        waiter = &object->addComponent<Waiter>();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.runFrame(1.0 / 60.0);
    }
    World world;
    SceneObject* object = nullptr;
    Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(RoutineTest, WaitSecondsResumesInTheFrameTheTimeIsReached) {
    waiter->startRoutine(waiter->waitThenMark(0.1f, "done"));
    frames(5);
    EXPECT_TRUE(events.empty());
    frames(2);  // 6/60 = 0.1 s
    EXPECT_EQ(events, std::vector<std::string>{"done@6"});
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame) {
    world.runFrame(1.0 / 60.0);
    // Started after frame 1, so the earliest resume is in frame 2, even with nothing to wait for.
    waiter->startRoutine(waiter->waitThenMark(0, "z"));
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"z@2"});
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndStopEndsIt) {
    RoutineHandle handle = waiter->startRoutine(waiter->everyFrame());
    EXPECT_EQ(events, std::vector<std::string>{"tick@0"});
    // One tick from the start itself plus one in each of two frames makes 3.
    frames(2);
    EXPECT_EQ(events.size(), 3u);
    waiter->stopRoutine(handle);
    EXPECT_FALSE(handle);
    frames(2);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(RoutineTest, RoutinesEndWhenTheOwnerIsDeactivatedOrDestroyed) {
    RoutineHandle first = waiter->startRoutine(waiter->everyFrame());
    frames(1);
    object->setActive(false);
    EXPECT_FALSE(world.isRoutineRunning(first));
    object->setActive(true);
    frames(1);
    const std::size_t count = events.size();
    frames(1);
    EXPECT_EQ(events.size(), count);  // reactivation does not revive it

    RoutineHandle second = waiter->startRoutine(waiter->everyFrame());
    EXPECT_TRUE(world.isRoutineRunning(second));
    world.destroy(*object);
    frames(1);
    EXPECT_FALSE(world.isRoutineRunning(second));
}

TEST_F(RoutineTest, EndOfFrameAndNextStep) {
    waiter->startRoutine(waiter->atEndAndStep());
    frames(1);  // frame 1 has no step (1/60 < 0.02)
    EXPECT_EQ(events, std::vector<std::string>{"end@1"});
    // The time adds up to 2/60 = 0.033 s, past the 0.02 s step, so the first step runs here.
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"end@1", "step@1"}));
}

TEST_F(RoutineTest, RestartingThroughTheStoredHandleKeepsOnlyTheNewest) {
    RoutineHandle handle = waiter->startRoutine(waiter->waitThenMark(0.05f, "old"));
    frames(2);
    waiter->stopRoutine(handle);
    // The new wait counts from frame 2: 0.05 s is 3 frames, hence frame 5. The old one would have
    // marked frame 3.
    handle = waiter->startRoutine(waiter->waitThenMark(0.05f, "new"));
    frames(10);
    EXPECT_EQ(events, std::vector<std::string>{"new@5"});
}
