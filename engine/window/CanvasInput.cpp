/*
 * Reduces mouse and touch input to one pointer and filters keys through a fixed table. A press
 * claims the pointer for either the mouse or one finger, and the other is refused until the
 * release, so presses and releases come in pairs. setSizes must run before positions mean
 * anything, since the conversion uses the sizes it stored.
 */
#include "engine/window/CanvasInput.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using input::Key;

constexpr std::pair<std::string_view, Key> kKeyCodes[] = {
    {"Space", Key::Space},      {"Escape", Key::Escape}, {"Enter", Key::Enter},    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}, {"KeyW", Key::W},
    {"KeyA", Key::A},           {"KeyS", Key::S},        {"KeyD", Key::D},         {"F1", Key::F1},
};

// Keys the game does not listen to are dropped here.
std::optional<Key> keyFromCode(std::string_view code) {
    for (const auto& [name, key] : kKeyCodes) {
        if (name == code) return key;
    }
    return std::nullopt;
}

}  // namespace

void CanvasInput::setSizes(float cssWidth, float cssHeight, int drawableWidth, int drawableHeight) {
    // At least 1, so the divisions in pointer() stay finite while the canvas has no area.
    cssWidth_ = std::max(1.0f, cssWidth);
    cssHeight_ = std::max(1.0f, cssHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

WindowEvent CanvasInput::pointer(WindowEventType type, float cssX, float cssY) const {
    WindowEvent event;
    event.type = type;
    event.x = cssX * static_cast<float>(drawableWidth_) / cssWidth_;
    // CSS y grows downwards, so it is subtracted from the height: with a 400x300 CSS canvas and an
    // 800x600 buffer, (100, 50) becomes (200, 600 - 100 = 500).
    event.y = static_cast<float>(drawableHeight_) - cssY * static_cast<float>(drawableHeight_) / cssHeight_;
    return event;
}

std::optional<WindowEvent> CanvasInput::mouse(Mouse kind, float cssX, float cssY, int button) {
    if (primaryTouch_) return std::nullopt;
    switch (kind) {
        case Mouse::Down:
            if (button != 0 || mouseDown_) return std::nullopt;
            mouseDown_ = true;
            return pointer(WindowEventType::PointerPress, cssX, cssY);
        case Mouse::Up:
            if (button != 0 || !mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return pointer(WindowEventType::PointerRelease, cssX, cssY);
        case Mouse::Move: return pointer(WindowEventType::PointerMove, cssX, cssY);
    }
    return std::nullopt;
}

std::optional<WindowEvent> CanvasInput::touch(Touch kind, long identifier, float cssX, float cssY) {
    if (kind == Touch::Start) {
        if (primaryTouch_ || mouseDown_) return std::nullopt;
        primaryTouch_ = identifier;
        return pointer(WindowEventType::PointerPress, cssX, cssY);
    }
    // An empty optional equals no identifier, so this drops moves and ends without a start as well
    // as other fingers.
    if (primaryTouch_ != identifier) return std::nullopt;
    if (kind == Touch::Move) return pointer(WindowEventType::PointerMove, cssX, cssY);
    // End and Cancel both land here; a finger still resting on the canvas does not take over until
    // it is lifted and put down again.
    primaryTouch_.reset();
    return pointer(WindowEventType::PointerRelease, cssX, cssY);
}

std::optional<WindowEvent> CanvasInput::key(bool down, std::string_view code, bool repeat) const {
    const std::optional<Key> key = keyFromCode(code);
    if (!key || repeat) return std::nullopt;
    WindowEvent event;
    event.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    event.key = *key;
    return event;
}

// Repeats count too, though key() drops them.
bool CanvasInput::handles(std::string_view code) { return keyFromCode(code).has_value(); }

}  // namespace engine
