/*
 * Picks the game controller's rumble as the platform's haptic device.
 */
#include "engine/window/PlatformHaptics.h"

#include "engine/window/ControllerRumble.h"

namespace engine {

std::unique_ptr<HapticDevice> attachPlatformHaptics() { return ControllerRumble::attach(); }

}  // namespace engine
