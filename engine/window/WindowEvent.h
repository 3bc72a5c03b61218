#pragma once

// What the window hands to the app: plain events with no SDL type in sight.
namespace engine {

enum class WindowEventType { PointerPress, PointerMove, PointerRelease, KeyDown, KeyUp, Resized, QuitRequested };

enum class Key { Unknown, Space, Escape, Enter, Left, Right, Up, Down, W, A, S, D };

// One input or window event. Pointer positions are drawable pixels from the bottom-left corner;
// `width` and `height` are the new drawable size of a Resized event.
struct WindowEvent {
    WindowEventType type = WindowEventType::PointerMove;
    float x = 0;
    float y = 0;
    Key key = Key::Unknown;
    int width = 0;
    int height = 0;
};

// The lower-case name of a key ("space", "left", "w"), "unknown" for Key::Unknown.
const char* keyName(Key key);

}  // namespace engine
