#pragma once

#include "engine/haptics/HapticDevice.h"

#include <memory>

namespace engine {

// The haptic device of the platform the build is for, attached to Haptics: a game controller's rumble
// on the desktop, the vibration API in the browser. Null when there is none (Haptics then records).
std::unique_ptr<HapticDevice> attachPlatformHaptics();

}  // namespace engine
