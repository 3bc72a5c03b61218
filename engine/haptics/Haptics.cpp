/*
 * Routes presets through one process-wide device pointer, and a shared list collects those played
 * while that pointer is null.
 */
#include "engine/haptics/Haptics.h"

#include "engine/log/Log.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {

HapticDevice* attached = nullptr;

// Built on the first call, so it is ready even when that call comes during another file's static
// initialisation.
std::vector<HapticRecord>& records() {
    static std::vector<HapticRecord> list;
    return list;
}

}  // namespace

void Haptics::play(HapticPreset preset) {
    if (attached) {
        attached->play(preset);
        return;
    }
    const std::uint64_t frame = Time::frameCount();
    records().push_back({preset, frame});
    log::debug("[Haptics] No haptic device; would play {} in frame {}", hapticPresetName(preset), frame);
}

void Haptics::setDevice(HapticDevice* device) { attached = device; }

HapticDevice* Haptics::device() { return attached; }

const std::vector<HapticRecord>& Haptics::recorded() { return records(); }

void Haptics::clearRecorded() { records().clear(); }

}  // namespace engine
