#pragma once

#include "engine/window/WindowEvent.h"

#include <SDL2/SDL_events.h>

#include <optional>

namespace engine {

// Turns SDL events into window events: flips y so the origin is the bottom-left corner, scales window
// points to drawable pixels, follows only the first finger of a touch, and drops the mouse events SDL
// synthesises from touches. Needs no SDL initialisation, so it is tested without a display.
class SdlEventTranslator {
public:
    // Window size in points and drawable size in pixels; they differ on high-DPI screens.
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    std::optional<WindowEvent> translate(const SDL_Event& event);

private:
    WindowEvent pointerFromWindowPoint(WindowEventType type, float x, float y) const;
    WindowEvent pointerFromNormalised(WindowEventType type, float x, float y) const;
    std::optional<WindowEvent> translateWindowEvent(const SDL_WindowEvent& event);
    std::optional<WindowEvent> translateFinger(const SDL_Event& event);

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    std::optional<SDL_FingerID> primaryFinger_;
    bool mouseDown_ = false;
};

}  // namespace engine
