/*
 * Builds SDL events by hand and checks what SdlEventTranslator turns them into: pointer events in
 * drawable pixels with y counted from the bottom, key events, resize and quit. The translator
 * remembers which finger or mouse button holds the pointer, so the lines of a test form a sequence
 * and cannot be reordered freely. The fixture gives each test a new translator with the same
 * window sizes. An empty result means the event is dropped.
 */
#include "engine/window/SdlEventTranslator.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

using namespace engine;
using engine::input::Key;

namespace {

// The defaults describe a left click from a real mouse; pass SDL_TOUCH_MOUSEID as which to imitate
// the mouse events SDL makes from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1 with y growing downwards,
// unlike the mouse helpers above, which take window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // A 540 x 960 window on a screen with two pixels per point.
    void SetUp() override { translator.setSizes(540, 960, 1080, 1920); }

    // Translates the event exactly once, so it also moves the translator's press state on. A
    // missing result ends this helper but not the calling test.
    void expectPointer(const SDL_Event& event, WindowEventType type, float x, float y) {
        const auto translated = translator.translate(event);
        ASSERT_TRUE(translated.has_value());
        EXPECT_EQ(translated->type, type);
        EXPECT_FLOAT_EQ(translated->x, x);
        EXPECT_FLOAT_EQ(translated->y, y);
    }

    SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, MouseIsInDrawablePixelsFromTheBottomLeft) {
    // The bottom edge in window points is y = 960, which becomes (960 - 960) * 2 = 0.
    expectPointer(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 960), WindowEventType::PointerPress, 0, 0);
    expectPointer(mouseMotion(270, 0), WindowEventType::PointerMove, 540, 1920);
    // The point (100, 900) becomes 100 * 2 = 200 and (960 - 900) * 2 = 120. The release gets
    // through because the first line of this test pressed the button.
    expectPointer(mouseButton(SDL_MOUSEBUTTONUP, 100, 900), WindowEventType::PointerRelease, 200, 120);
}

TEST_F(SdlEventTranslatorTest, OnlyTheLeftButtonPressesAndSynthesisedMouseEventsAreDropped) {
    EXPECT_FALSE(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)));
    // SDL can report one touch both as a finger and as a mouse event; letting this one through
    // would press twice.
    EXPECT_FALSE(translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    // Also shows that the two dropped presses above left nothing held.
    EXPECT_FALSE(translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 5, 5)));  // no press to release
}

TEST_F(SdlEventTranslatorTest, FirstFingerIsThePrimaryTouchUntilItLifts) {
    // The fractions scale straight to drawable pixels: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 =
    // 480.
    expectPointer(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), WindowEventType::PointerPress, 270, 480);
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f))) << "a second finger is ignored";
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)));
    EXPECT_FALSE(translator.translate(mouseMotion(10, 10))) << "the mouse does not move a held touch";
    // The primary finger still moves the pointer after the dropped events, so the second finger
    // and the mouse did not take over its hold.
    expectPointer(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), WindowEventType::PointerMove, 540, 960);
    // Lifting the second finger must not end the touch, and the release expected next from finger
    // 7 depends on that.
    EXPECT_FALSE(translator.translate(finger(SDL_FINGERUP, 8, 0.8f, 0.8f)));
    expectPointer(finger(SDL_FINGERUP, 7, 1, 0), WindowEventType::PointerRelease, 1080, 1920);
    // With the first finger gone, the next one down becomes the primary.
    expectPointer(finger(SDL_FINGERDOWN, 8, 0, 1), WindowEventType::PointerPress, 0, 0);
}

TEST_F(SdlEventTranslatorTest, KnownKeysGoUpAndDownOnceAndOthersAreDropped) {
    struct Case {
        // Key codes name the key by its character in the current layout, not by its place on the
        // keyboard.
        SDL_Keycode code;
        Key key;
    };
    const Case cases[] = {{SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}, {SDLK_LEFT, Key::Left},
                          {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
                          {SDLK_w, Key::W},         {SDLK_a, Key::A},           {SDLK_s, Key::S},
                          {SDLK_d, Key::D}};
    for (const Case& c : cases) {
        const auto down = translator.translate(key(SDL_KEYDOWN, c.code));
        ASSERT_TRUE(down.has_value()) << keyName(c.key);
        EXPECT_EQ(down->type, WindowEventType::KeyDown);
        EXPECT_EQ(down->key, c.key);
        // The same key code with the repeat flag set gives nothing, so holding a key yields a
        // single KeyDown.
        EXPECT_FALSE(translator.translate(key(SDL_KEYDOWN, c.code, 1))) << "auto-repeat of " << keyName(c.key);
        const auto up = translator.translate(key(SDL_KEYUP, c.code));
        ASSERT_TRUE(up.has_value());
        EXPECT_EQ(up->type, WindowEventType::KeyUp);
    }
    EXPECT_FALSE(translator.translate(key(SDL_KEYDOWN, SDLK_F5)));
}

TEST_F(SdlEventTranslatorTest, WindowEventsBecomeResizeAndQuit) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // The new sizes must be set before the event is translated: the event carries no size of its
    // own here, and the result reports the drawable size, 1200 x 1600, not the window size.
    translator.setSizes(600, 800, 1200, 1600);
    const auto resize = translator.translate(resized);
    ASSERT_TRUE(resize.has_value());
    EXPECT_EQ(resize->type, WindowEventType::Resized);
    EXPECT_EQ(resize->width, 1200);
    EXPECT_EQ(resize->height, 1600);

    // A window event is told apart by its inner event field, so a copy with that one field changed
    // turns from a resize into a quit.
    SDL_Event close = resized;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(translator.translate(close)->type, WindowEventType::QuitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.translate(quit)->type, WindowEventType::QuitRequested);
}

}  // namespace
