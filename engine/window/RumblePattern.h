#pragma once

#include "engine/haptics/HapticPreset.h"

namespace engine {

// One rumble of a game controller: the strength of its low- and high-frequency motors (0 to 1) and
// how long it lasts.
struct RumblePattern {
    float lowFrequency = 0;
    float highFrequency = 0;
    int milliseconds = 0;

    // A motor strength as SDL takes it (0 to 65535).
    static unsigned short motorLevel(float strength);
};

// Selection is a short light tick, a light impact a brief bump, a failure a long heavy rumble.
RumblePattern rumblePatternFor(HapticPreset preset);

}  // namespace engine
