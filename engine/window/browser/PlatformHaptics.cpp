/*
 * Hands the browser build the haptic device that BrowserVibration attaches.
 */
#include "engine/window/PlatformHaptics.h"

#include "engine/window/browser/BrowserVibration.h"

namespace engine {

std::unique_ptr<HapticDevice> attachPlatformHaptics() { return BrowserVibration::attach(); }

}  // namespace engine
