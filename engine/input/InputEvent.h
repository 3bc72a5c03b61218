#pragma once

#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace engine::input {

enum class InputEventType { Press, Move, Release, KeyDown, KeyUp };

// One raw event from a backend or a script. `position` (pixels from the bottom-left corner) is read
// by Press and Move only; `key` by KeyDown and KeyUp only.
struct InputEvent {
    InputEventType type = InputEventType::Move;
    Vec2 position{0, 0};
    Key key = Key::Space;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace engine::input
