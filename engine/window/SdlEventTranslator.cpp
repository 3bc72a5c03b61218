/*
 * Maps one SDL event to at most one window event and drops whatever it does not recognise.
 * translate() sorts by event type and hands window and finger events to their own helpers. Mouse
 * positions arrive in window points and finger positions as fractions of the window, so each has
 * its own conversion, both using the sizes from the last setSizes call. The held button and the
 * leading finger are remembered between calls, so events must be fed in the order they happened.
 */
#include "engine/window/SdlEventTranslator.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace engine {

namespace {

using input::Key;

// Keys the game does not listen to are dropped here.
std::optional<Key> keyFromSdl(SDL_Keycode code) {
    // Key codes follow the keyboard layout, so Key::W is the key that types w, wherever it sits.
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_F1: return Key::F1;
        default: return std::nullopt;
    }
}

}  // namespace

void SdlEventTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, because the window size is a divisor in pointerFromWindowPoint().
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

WindowEvent SdlEventTranslator::pointerFromWindowPoint(WindowEventType type, float x, float y) const {
    const float scaleX = float(drawableWidth_) / float(windowWidth_);
    const float scaleY = float(drawableHeight_) / float(windowHeight_);
    WindowEvent event;
    event.type = type;
    event.x = x * scaleX;
    // In a 540x960 window with a 1080x1920 drawable, the point (100, 200) becomes (200, 1920 - 400
    // = 1520).
    event.y = float(drawableHeight_) - y * scaleY;
    return event;
}

WindowEvent SdlEventTranslator::pointerFromNormalised(WindowEventType type, float x, float y) const {
    WindowEvent event;
    event.type = type;
    event.x = x * float(drawableWidth_);
    // Already a fraction of the window, so the window size plays no part: (0.25, 0.25) on
    // 1080x1920 gives (270, 1440).
    event.y = (1.0f - y) * float(drawableHeight_);
    return event;
}

std::optional<WindowEvent> SdlEventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{.type = WindowEventType::QuitRequested};
        case SDL_WINDOWEVENT: return translateWindowEvent(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<Key> key = keyFromSdl(event.key.keysym.sym);
            if (!key || event.key.repeat) return std::nullopt;
            return WindowEvent{.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp,
                               .key = *key};
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A repeated press, or a release whose press was not taken, changes nothing and is
            // dropped.
            if (down == mouseDown_) return std::nullopt;
            mouseDown_ = down;
            return pointerFromWindowPoint(down ? WindowEventType::PointerPress : WindowEventType::PointerRelease,
                                          float(event.button.x), float(event.button.y));
        }
        case SDL_MOUSEMOTION:
            // While a finger leads, the mouse must not pull the pointer away from it.
            if (event.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) return std::nullopt;
            return pointerFromWindowPoint(WindowEventType::PointerMove, float(event.motion.x), float(event.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return translateFinger(event);
        default: return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventTranslator::translateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL by default also sends SDL_QUIT when its last window closes, so one close can reach
        // the listener as two QuitRequested events.
        case SDL_WINDOWEVENT_CLOSE: return WindowEvent{.type = WindowEventType::QuitRequested};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The Window refreshes the sizes before translating, so the drawable size is current.
            return WindowEvent{.type = WindowEventType::Resized, .width = drawableWidth_, .height = drawableHeight_};
        default: return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventTranslator::translateFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (event.type == SDL_FINGERDOWN) {
        // A second finger while the first is down is ignored; the first finger is the pointer.
        if (primaryFinger_ || mouseDown_) return std::nullopt;
        primaryFinger_ = finger.fingerId;
        return pointerFromNormalised(WindowEventType::PointerPress, finger.x, finger.y);
    }
    // Moves and lifts count only for the finger that made the press.
    if (!primaryFinger_ || *primaryFinger_ != finger.fingerId) return std::nullopt;
    if (event.type == SDL_FINGERUP) {
        // Frees the pointer for the next finger put down; one already resting on the screen is not
        // promoted.
        primaryFinger_.reset();
        return pointerFromNormalised(WindowEventType::PointerRelease, finger.x, finger.y);
    }
    return pointerFromNormalised(WindowEventType::PointerMove, finger.x, finger.y);
}

}  // namespace engine
