/*
 * Turns steering and taps into press, move and release events for one pointer, with down_ and at_
 * mirroring the last event sent. A tap ends a running drag, and steering waits until the tap is
 * over, which takes regular advance() calls.
 */
#include "app/autoplay/AutoplayFinger.h"

#include "engine/input/InputSystem.h"

#include <cmath>

using engine::input::InputEvent;
using engine::input::InputEventType;

void AutoplayFinger::press(engine::Vec2 point) {
    input_.push({InputEventType::Press, point});
    down_ = true;
    at_ = point;
}

// Whole pixels, as a screen reports them; a still finger sends nothing.
void AutoplayFinger::moveTo(engine::Vec2 point) {
    point = {std::round(point.x), std::round(point.y)};
    if (point == at_) return;
    input_.push({InputEventType::Move, point});
    at_ = point;
}

void AutoplayFinger::steer(engine::Vec2 base, engine::Vec2 direction, float reach) {
    if (tapping()) return;
    base = {std::round(base.x), std::round(base.y)};
    if (!down_) press(base);
    moveTo(base + direction * reach);
}

void AutoplayFinger::lift() {
    if (!down_) return;
    input_.push({InputEventType::Release, at_});
    down_ = false;
    tapFramesLeft_ = 0;
}

void AutoplayFinger::tap(engine::Vec2 point) {
    lift();
    press({std::round(point.x), std::round(point.y)});
    // Set after lift(), which clears the count; from 3, the third advance() releases.
    tapFramesLeft_ = kTapFrames;
}

void AutoplayFinger::advance() {
    if (tapFramesLeft_ > 0 && --tapFramesLeft_ == 0) lift();
}
