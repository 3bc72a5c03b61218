#include "engine/window/browser/BrowserVibration.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/window/RumblePattern.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

namespace {

// EM_JS bodies are JavaScript, which clang-format would rewrite as C++.
// clang-format off
EM_JS(int, browserCanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

// Vibration before the first user gesture is refused with a console message; it is not asked for.
EM_JS(void, browserVibrate, (int milliseconds), {
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

namespace engine {

std::unique_ptr<BrowserVibration> BrowserVibration::attach() {
    if (!browserCanVibrate()) {
        log::debug("[Haptics] This browser cannot vibrate; haptics stay off");
        return nullptr;
    }
    std::unique_ptr<BrowserVibration> device(new BrowserVibration());
    Haptics::setDevice(device.get());
    return device;
}

BrowserVibration::~BrowserVibration() {
    if (Haptics::device() == this) Haptics::setDevice(nullptr);
}

void BrowserVibration::play(HapticPreset preset) {
    const RumblePattern pattern = rumblePatternFor(preset);
    const float strength = std::max(pattern.lowFrequency, pattern.highFrequency);
    browserVibrate(int(std::lround(float(pattern.milliseconds) * strength)));
}

}  // namespace engine
