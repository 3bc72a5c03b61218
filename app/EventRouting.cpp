/*
 * Carries input in two stages: WindowEventRouter translates window events and pushes them into the
 * input system, and the listener set by routeInputToUi passes the input system's events on to the
 * interface. Pointer events thus reach the interface by way of the input system, while a new size
 * is given to it directly.
 */
#include "app/EventRouting.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/WindowEvent.h"

#include <utility>

WindowEventRouter::WindowEventRouter(engine::input::InputSystem& input, engine::UiSystem& ui, Resize resizeRenderer)
    : input_(input), ui_(ui), resizeRenderer_(std::move(resizeRenderer)) {}

void WindowEventRouter::handle(const engine::WindowEvent& event) {
    using engine::WindowEventType;
    using engine::input::InputEvent;
    using engine::input::InputEventType;
    switch (event.type) {
        case WindowEventType::PointerPress: input_.push({InputEventType::Press, {event.x, event.y}}); break;
        case WindowEventType::PointerMove: input_.push({InputEventType::Move, {event.x, event.y}}); break;
        case WindowEventType::PointerRelease: input_.push({InputEventType::Release, {event.x, event.y}}); break;
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp: {
            InputEvent keyEvent;
            // Both key cases share this branch, so the type is told apart again here.
            keyEvent.type = event.type == WindowEventType::KeyDown ? InputEventType::KeyDown : InputEventType::KeyUp;
            keyEvent.key = event.key;
            input_.push(keyEvent);
            break;
        }
        case WindowEventType::Resized: {
            const engine::Vec2 size{static_cast<float>(event.width), static_cast<float>(event.height)};
            // The callback may be empty, and calling an empty std::function would throw.
            if (resizeRenderer_) resizeRenderer_(size);
            input_.setScreenSize(event.width, event.height);
            ui_.setScreenSize(size);
            break;
        }
        // Nothing in this class clears the flag, so one request holds however late the run loop
        // asks.
        case WindowEventType::QuitRequested: quit_ = true; break;
    }
}

void routeInputToUi(engine::input::InputSystem& input, engine::UiSystem& ui, InputObserver observer) {
    // The listener keeps a reference to `ui`, which must live as long as the listener can be
    // called, but owns its observer.
    input.setEventListener([&ui, observer = std::move(observer)](const engine::input::InputEvent& event) {
        using engine::input::InputEventType;
        if (observer) observer(event);
        switch (event.type) {
            case InputEventType::Press: ui.pointerPressed(event.position); break;
            case InputEventType::Move: ui.pointerMoved(event.position); break;
            case InputEventType::Release: ui.pointerReleased(); break;
            case InputEventType::KeyDown:
            // Keys stop here: the observer has seen them, the interface gets none.
            case InputEventType::KeyUp: break;
        }
    });
}
