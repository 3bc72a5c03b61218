/*
 * Gives a key its fixed lower-case name. The results are string literals, so they stay valid for
 * the whole run and the caller frees nothing.
 */
#include "engine/window/WindowEvent.h"

namespace engine {

const char* keyName(Key key) {
    switch (key) {
        case Key::Space: return "space";
        case Key::Escape: return "escape";
        case Key::Enter: return "enter";
        case Key::Left: return "left";
        case Key::Right: return "right";
        case Key::Up: return "up";
        case Key::Down: return "down";
        case Key::W: return "w";
        case Key::A: return "a";
        case Key::S: return "s";
        case Key::D: return "d";
        case Key::Unknown: break;
    }
    return "unknown";
}

}  // namespace engine
