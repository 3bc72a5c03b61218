#pragma once

#include "engine/math/Math.h"

namespace engine::input {
class InputSystem;
}

// The built-in player's finger: it holds a drag for the joystick and taps points of the screen. Every
// touch goes into the input system as a pointer event, the path a real finger takes, so the game
// (and a recording) cannot tell it from a person.
class AutoplayFinger {
public:
    // A tap holds the press this many frames before it lifts, as a quick touch does.
    static constexpr int kTapFrames = 3;

    explicit AutoplayFinger(engine::input::InputSystem& input) : input_(input) {}

    // Holds the stick at `base` toward `direction` (screen axes, length 0 to 1) `reach` pixels out;
    // presses at `base` first when the finger is up.
    void steer(engine::Vec2 base, engine::Vec2 direction, float reach);
    void lift();
    // Presses at `point` now and lifts a few frames later (advance() counts them).
    void tap(engine::Vec2 point);
    void advance();

    bool down() const { return down_; }
    bool tapping() const { return tapFramesLeft_ > 0; }

private:
    void press(engine::Vec2 point);
    void moveTo(engine::Vec2 point);

    engine::input::InputSystem& input_;
    bool down_ = false;
    engine::Vec2 at_{0, 0};
    int tapFramesLeft_ = 0;
};
