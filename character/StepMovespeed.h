#pragma once

namespace game {

// The smoothing every character's animator applies to its movement speed: `current` moves by one
// `step` toward `request`, unless it is already less than 0.05 away from it (a fixed threshold, not
// the step). True when it moved, that is when the animation parameter must be written.
bool StepMovespeed(float& current, float request, float step);

}  // namespace game
