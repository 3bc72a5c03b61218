#pragma once

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticPreset.h"

#include <cstdint>
#include <vector>

namespace engine {

// A preset that was played while no device was attached, and the frame it was played in.
struct HapticRecord {
    HapticPreset preset;
    std::uint64_t frame;
};

// The game's haptics service. It passes presets to the attached device; while none is attached
// (headless runs, tests, desktops without rumble) it records them and writes a debug line instead.
class Haptics {
public:
    static void play(HapticPreset preset);

    // The device stays owned by the caller; nullptr detaches it.
    static void setDevice(HapticDevice* device);
    static HapticDevice* device();

    // What was played without a device, oldest first.
    static const std::vector<HapticRecord>& recorded();
    static void clearRecorded();
};

}  // namespace engine
