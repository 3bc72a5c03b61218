#pragma once

#include "engine/input/Key.h"

// What the window hands to the app: plain events with no SDL type in sight. Keys are the input
// system's own, so a key goes from the window to the game without a translation in between.
namespace engine {

enum class WindowEventType { PointerPress, PointerMove, PointerRelease, KeyDown, KeyUp, Resized, QuitRequested };

// One input or window event. Pointer positions are drawable pixels from the bottom-left corner;
// `width` and `height` are the new drawable size of a Resized event.
struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    float x = 0;
    float y = 0;
    input::Key key = input::Key::Space;
    int width = 0;
    int height = 0;
};

}  // namespace engine
