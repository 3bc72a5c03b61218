#pragma once

#include "engine/window/WindowEvent.h"

#include <optional>
#include <string_view>

namespace engine {

// Turns a web page's mouse, touch and key events on the game's canvas into window events: CSS pixels
// to drawable pixels with the origin at the bottom-left corner, the first finger of a touch as the
// pointer (further fingers ignored, a cancelled touch a release), the mouse ignored while a finger is
// down, DOM key codes ("Space", "ArrowLeft", "KeyW") to keys with repeats dropped. Needs no browser,
// so it is tested on the desktop.
class CanvasInput {
public:
    enum class Touch { Start, Move, End, Cancel };
    enum class Mouse { Down, Move, Up };

    // The canvas's size in CSS pixels and its drawing buffer's in device pixels.
    void setSizes(float cssWidth, float cssHeight, int drawableWidth, int drawableHeight);

    // `button` 0 is the main button; others are ignored.
    std::optional<WindowEvent> mouse(Mouse kind, float cssX, float cssY, int button);
    // One changed touch point; `identifier` is the DOM's Touch.identifier.
    std::optional<WindowEvent> touch(Touch kind, long identifier, float cssX, float cssY);
    std::optional<WindowEvent> key(bool down, std::string_view code, bool repeat) const;
    // Whether the page should keep the key from the browser (no scrolling on space or arrows).
    static bool handles(std::string_view code);

private:
    WindowEvent pointer(WindowEventType type, float cssX, float cssY) const;

    float cssWidth_ = 1;
    float cssHeight_ = 1;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    std::optional<long> primaryTouch_;
    bool mouseDown_ = false;
};

}  // namespace engine
