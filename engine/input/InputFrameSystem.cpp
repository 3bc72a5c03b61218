/*
 * Drives the input system once per frame, after advancing the script if one is set.
 */
#include "engine/input/InputFrameSystem.h"

#include "engine/scene/Time.h"

namespace engine::input {

InputFrameSystem::InputFrameSystem(InputSystem& system) : system_(system) {}

// A script that is already playing is replaced.
void InputFrameSystem::play(InputScript script) { script_.emplace(std::move(script), system_); }

void InputFrameSystem::input() {
    if (script_) script_->advance(Time::nowPrecise());
    system_.processEvents();
}

}  // namespace engine::input
