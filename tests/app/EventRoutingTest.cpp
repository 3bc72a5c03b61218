/*
 * Sends window events through the router and checks what reaches the input system, the interface
 * and the renderer's size callback. Pointer and key events wait in the input system's queue until
 * processEvents() applies them, and the interface hears of pointer events at that moment. Resize
 * and quit take effect as soon as they are handled and never enter the queue. The tests therefore
 * look at the state before and after processEvents().
 */
#include "app/EventRouting.h"
#include "engine/input/InputSystem.h"
#include "engine/window/WindowEvent.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::Vec2;
using engine::WindowEvent;
using engine::WindowEventType;

namespace {

WindowEvent pointer(WindowEventType type, float x, float y) {
    WindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    return event;
}

WindowEvent key(WindowEventType type, engine::input::Key which) {
    WindowEvent event;
    event.type = type;
    event.key = which;
    return event;
}

// The program's event path without a window: the router feeds the input system, which hands each
// event to the interface as it applies it at frame start.
class EventRoutingTest : public testing::Test {
protected:
    EventRoutingTest() {
        routeInputToUi(input, scene.ui);
        // The tests press at (150, 140), which is on this button, and move to (450, 600), which is
        // off it.
        scene.button(scene.canvas("Hud").sceneObject(), "Play", {100, 100}, {200, 100});
    }
    // The listener refers to the scene's interface, so it is removed before any member is
    // destroyed.
    ~EventRoutingTest() override { input.setEventListener(nullptr); }

    void send(const WindowEvent& event) { router.handle(event); }

    UiTestScene scene;
    engine::input::InputSystem input;
    // Stays empty until the router calls back with a size, so a resize that never arrives fails
    // the comparison too.
    std::optional<Vec2> rendererSize;
    // Declared last because it uses the input, the interface and, through its callback, the size
    // above; it is also destroyed first.
    WindowEventRouter router{input, scene.ui, [this](Vec2 size) { rendererSize = size; }};
};

}  // namespace

TEST_F(EventRoutingTest, PressMoveAndReleaseReachTheInputAndTheInterfaceAtFrameStart) {
    send(pointer(WindowEventType::PointerPress, 150, 140));
    send(pointer(WindowEventType::PointerMove, 160, 150));
    send(pointer(WindowEventType::PointerRelease, 170, 160));
    EXPECT_EQ(input.queuedEventCount(), 3u);
    EXPECT_TRUE(scene.events.empty()) << "nothing reaches the interface before the frame applies the events";

    input.processEvents();
    EXPECT_EQ(scene.events, (std::vector<std::string>{"Play.down", "Play.up", "Play.click"}));
    // The release came at (170, 160), yet the position is still that of the move before it.
    EXPECT_EQ(input.pointer().position, Vec2(160, 150)) << "a release leaves the pointer where it was";
    EXPECT_FALSE(input.pointer().pressed);
}

TEST_F(EventRoutingTest, APressMovedOffTheButtonLeavesIt) {
    send(pointer(WindowEventType::PointerPress, 150, 140));
    send(pointer(WindowEventType::PointerMove, 450, 600));
    input.processEvents();
    // Leaving the button gives an exit with no up or click. The pointer still counts as pressed,
    // as no release was sent.
    EXPECT_EQ(scene.events, (std::vector<std::string>{"Play.down", "Play.exit"}));
    EXPECT_TRUE(input.pointer().pressed);
    EXPECT_EQ(input.pointer().position, Vec2(450, 600));
}

TEST_F(EventRoutingTest, KeysReachTheKeyboardAsTheSameKeys) {
    send(key(WindowEventType::KeyDown, engine::input::Key::Space));
    send(key(WindowEventType::KeyDown, engine::input::Key::A));
    EXPECT_EQ(input.queuedEventCount(), 2u);
    input.processEvents();
    EXPECT_TRUE(input.keyboard().isDown(engine::input::Key::Space));
    EXPECT_TRUE(input.keyboard().isDown(engine::input::Key::A));

    // Only Space is released; A must stay down from the earlier frame, since key state lasts until
    // its own KeyUp.
    send(key(WindowEventType::KeyUp, engine::input::Key::Space));
    input.processEvents();
    EXPECT_FALSE(input.keyboard().isDown(engine::input::Key::Space));
    EXPECT_TRUE(input.keyboard().isDown(engine::input::Key::A));
    EXPECT_TRUE(scene.events.empty()) << "keys are not the interface's business";
}

TEST_F(EventRoutingTest, AResizeReachesTheInputTheInterfaceAndTheRendererAtOnce) {
    WindowEvent resize;
    resize.type = WindowEventType::Resized;
    resize.width = 1080;
    resize.height = 1920;
    send(resize);
    // No processEvents() call comes before these checks, so the new size must have been passed on
    // during send().
    EXPECT_EQ(input.screenSize(), Vec2(1080, 1920));
    EXPECT_EQ(scene.ui.screenSize(), Vec2(1080, 1920));
    EXPECT_EQ(rendererSize, Vec2(1080, 1920));
    EXPECT_FALSE(router.quitRequested());

    WindowEvent quit;
    quit.type = WindowEventType::QuitRequested;
    send(quit);
    EXPECT_TRUE(router.quitRequested());
    EXPECT_EQ(input.queuedEventCount(), 0u);
}
