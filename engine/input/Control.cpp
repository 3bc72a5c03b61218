/*
 * Translates between control paths in text and Control values, with the keyboard prefix shared by
 * both directions.
 */
#include "engine/input/Control.h"

namespace engine::input {

namespace {

constexpr std::string_view kKeyboardPrefix = "<Keyboard>/";

}  // namespace

// The pointer paths must match exactly, case included; a keyboard path whose key name
// keyFromName() rejects gives nullopt.
std::optional<Control> parseControlPath(std::string_view path) {
    if (path == "<Pointer>/position") return Control::pointerPosition();
    if (path == "<Pointer>/press") return Control::pointerPress();
    if (path.starts_with(kKeyboardPrefix)) {
        if (const auto key = keyFromName(path.substr(kKeyboardPrefix.size()))) return Control::keyboard(*key);
    }
    return std::nullopt;
}

std::string controlPath(const Control& control) {
    switch (control.kind) {
        case Control::Kind::PointerPosition: return "<Pointer>/position";
        case Control::Kind::PointerPress: return "<Pointer>/press";
        case Control::Kind::Key: return std::string(kKeyboardPrefix) + std::string(keyName(control.key));
    }
    // Reached only when kind holds a value outside the enum.
    return {};
}

}  // namespace engine::input
