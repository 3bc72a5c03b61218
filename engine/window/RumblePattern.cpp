/*
 * Holds the rumble table for the haptic presets and scales motor strengths to 16 bits.
 */
#include "engine/window/RumblePattern.h"

#include <algorithm>
#include <cmath>

namespace engine {

unsigned short RumblePattern::motorLevel(float strength) {
    // Clamped first, so a strength above 1 cannot overflow the cast; 0.5 gives 32767.5, rounded to
    // 32768.
    return static_cast<unsigned short>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

RumblePattern rumblePatternFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.0f, 0.35f, 30};
        case HapticPreset::LightImpact: return {0.35f, 0.55f, 60};
        case HapticPreset::Failure: return {0.8f, 0.5f, 250};
    }
    return {};
}

}  // namespace engine
