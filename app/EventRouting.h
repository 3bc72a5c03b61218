#pragma once

#include "engine/math/Math.h"

#include <functional>

namespace engine {
class UiSystem;
struct WindowEvent;
namespace input {
class InputSystem;
struct InputEvent;
}  // namespace input
}  // namespace engine

// Window events into the game: pointer and key events become device events of the input system, a
// new drawable size reaches the input system, the interface and (through `resizeRenderer`) the
// renderer, and a quit request is kept for the run loop.
class WindowEventRouter {
public:
    using Resize = std::function<void(engine::Vec2)>;

    WindowEventRouter(engine::input::InputSystem& input, engine::UiSystem& ui, Resize resizeRenderer);

    void handle(const engine::WindowEvent& event);
    bool quitRequested() const { return quit_; }

private:
    engine::input::InputSystem& input_;
    engine::UiSystem& ui_;
    Resize resizeRenderer_;
    bool quit_ = false;
};

// Hands every device event to the interface just before the input system applies it, so the
// interface knows what a press lands on before the game's actions hear of it. `observer` (a recorder)
// sees each event first.
using InputObserver = std::function<void(const engine::input::InputEvent&)>;
void routeInputToUi(engine::input::InputSystem& input, engine::UiSystem& ui, InputObserver observer = {});
