/*
 * Maps each preset to its fixed log name; a value outside the enum falls through to "unknown".
 */
#include "engine/haptics/HapticPreset.h"

namespace engine {

const char* hapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact: return "light-impact";
        case HapticPreset::Selection: return "selection";
        case HapticPreset::Failure: return "failure";
    }
    return "unknown";
}

}  // namespace engine
