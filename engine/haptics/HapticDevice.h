#pragma once

#include "engine/haptics/HapticPreset.h"

namespace engine {

// Hardware that plays haptic presets (the window's rumble backend, for one).
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void play(HapticPreset preset) = 0;
};

}  // namespace engine
