#pragma once

#include "engine/input/Key.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::input {

// A device control an action binds to: the pointer's position (a 2D value), the pointer's press or
// one key (buttons). Written in descriptions as "<Pointer>/position", "<Pointer>/press" and
// "<Keyboard>/space" (any key name of keyName()).
struct Control {
    enum class Kind { PointerPosition, PointerPress, Key };

    Kind kind = Kind::PointerPosition;
    Key key = Key::Space;  // read only when kind is Key

    bool isButton() const { return kind != Kind::PointerPosition; }

    static Control pointerPosition() { return {Kind::PointerPosition}; }
    static Control pointerPress() { return {Kind::PointerPress}; }
    static Control keyboard(Key key) { return {Kind::Key, key}; }

    friend bool operator==(const Control&, const Control&) = default;
};

std::optional<Control> parseControlPath(std::string_view path);
std::string controlPath(const Control& control);

}  // namespace engine::input
