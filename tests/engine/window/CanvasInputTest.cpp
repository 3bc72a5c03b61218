/*
 * Feeds browser touch, mouse and key input to a CanvasInput and checks the window events that come
 * back, or that none does. Touch and mouse share one pointer: whichever presses first holds it
 * until its release or cancel, so the order of calls within a test matters.
 */
#include "engine/window/CanvasInput.h"

#include <gtest/gtest.h>

using namespace engine;
using Touch = CanvasInput::Touch;
using Mouse = CanvasInput::Mouse;

namespace {

// A 412x915 CSS-pixel canvas at a pixel ratio of 2.625, as on a common phone.
CanvasInput phoneCanvas() {
    CanvasInput input;
    // CSS size first, then drawable size; the ratio of the two scales each position.
    input.setSizes(412, 915, 1082, 2402);
    return input;
}

}  // namespace

TEST(CanvasInput, PositionsBecomeDrawablePixelsFromTheBottomLeft) {
    CanvasInput input = phoneCanvas();
    const auto press = input.touch(Touch::Start, 7, 0, 0);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->type, WindowEventType::PointerPress);
    EXPECT_FLOAT_EQ(press->x, 0);
    EXPECT_FLOAT_EQ(press->y, 2402);
    // Half the CSS width gives 206 / 412 * 1082 = 541, and the bottom edge at 915 becomes 0
    // because y is flipped.
    const auto move = input.touch(Touch::Move, 7, 206, 915);
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->x, 541);
    EXPECT_FLOAT_EQ(move->y, 0);
}

TEST(CanvasInput, OnlyTheFirstFingerSteersAndTheMouseWaitsForIt) {
    CanvasInput input = phoneCanvas();
    ASSERT_TRUE(input.touch(Touch::Start, 1, 10, 10));
    EXPECT_FALSE(input.touch(Touch::Start, 2, 50, 50)) << "a second finger";
    EXPECT_FALSE(input.touch(Touch::Move, 2, 60, 60));
    EXPECT_FALSE(input.mouse(Mouse::Down, 10, 10, 0)) << "the browser's mouse events made from the touch";
    // A cancelled touch must still give a release, or the press would never end. It also frees the
    // pointer, which lets the mouse press further down go through.
    const auto cancel = input.touch(Touch::Cancel, 1, 20, 20);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->type, WindowEventType::PointerRelease);
    EXPECT_FALSE(input.touch(Touch::End, 2, 60, 60)) << "the second finger never pressed";

    EXPECT_FALSE(input.mouse(Mouse::Down, 5, 5, 2)) << "not the main button";
    ASSERT_TRUE(input.mouse(Mouse::Down, 5, 5, 0));
    EXPECT_FALSE(input.touch(Touch::Start, 3, 5, 5)) << "a finger while the mouse is held";
    const auto up = input.mouse(Mouse::Up, 5, 5, 0);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, WindowEventType::PointerRelease);
}

TEST(CanvasInput, DomKeyCodesBecomeKeysWithoutRepeats) {
    // A const canvas is enough, because whether a key press is a repeat comes from the caller's
    // last argument and not from remembered keys.
    const CanvasInput canvas;
    const struct {
        const char* code;
        input::Key key;
    } known[] = {{"Space", input::Key::Space},
                 {"ArrowLeft", input::Key::Left},
                 {"KeyW", input::Key::W},
                 {"Escape", input::Key::Escape},
                 {"F1", input::Key::F1}};
    for (const auto& [code, key] : known) {
        const auto down = canvas.key(true, code, false);
        ASSERT_TRUE(down) << code;
        EXPECT_EQ(down->type, WindowEventType::KeyDown) << code;
        EXPECT_EQ(down->key, key) << code;
        EXPECT_TRUE(CanvasInput::handles(code)) << code;
        EXPECT_FALSE(canvas.key(true, code, true)) << code << " repeated";
    }
    // A code without a mapping gives no event, even for a first press.
    EXPECT_FALSE(canvas.key(true, "KeyQ", false));
    EXPECT_FALSE(CanvasInput::handles("Tab")) << "the page keeps the browser's own keys";
}
