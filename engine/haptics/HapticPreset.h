#pragma once

namespace engine {

// The haptic patterns a device can play.
enum class HapticPreset { LightImpact, Selection, Failure };

// "light-impact", "selection" or "failure".
const char* hapticPresetName(HapticPreset preset);

}  // namespace engine
