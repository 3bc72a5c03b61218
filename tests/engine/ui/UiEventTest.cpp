/*
 * Checks the listener list of one event: the ids that add hands out, removal by id, and what a
 * raise does when a listener changes the list under it. The listeners write words to a shared log,
 * which shows who ran.
 */
#include "engine/scene/World.h"
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class UiEventTest : public ::testing::Test {
protected:
    World world;
    SceneObject& owner = world.createObject("Button");
    UiEvent event;
    std::vector<std::string> calls;

    void raise() { event.raise(owner, "click"); }
};

TEST_F(UiEventTest, RemovedListenerIsNotCalledAndItsIdIsSpent) {
    const UiListenerId first = event.add([&] { calls.push_back("first"); });
    event.add([&] { calls.push_back("second"); });
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(event.remove(first));
    EXPECT_FALSE(event.remove(first));
    EXPECT_FALSE(event.remove(0));
    raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(UiEventTest, ListenersChangingTheListWhileRaisedTakeEffectSafely) {
    UiListenerId self = 0;
    UiListenerId victim = 0;
    // Both ids are captured by reference because they are set only after this lambda is made. It
    // reads victim after removing itself, so a listener has to stay alive until its call ends.
    self = event.add([&] {
        calls.push_back("once");
        event.remove(self);
        event.remove(victim);
        event.add([&] { calls.push_back("added"); });
    });
    victim = event.add([&] { calls.push_back("victim"); });
    raise();
    // The removed victim is skipped within the same raise, while the added listener waits for the
    // next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
    raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "added"}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(UiEventTest, EmptyListenerIsRefused) {
    EXPECT_EQ(event.add({}), 0u);
    EXPECT_EQ(event.listenerCount(), 0u);
}

}  // namespace
