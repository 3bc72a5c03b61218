#pragma once

#include "engine/haptics/HapticDevice.h"

#include <memory>

namespace engine {

// Plays haptic presets through the browser's vibration API: a phone's motor has one strength, so a
// preset's rumble becomes a pulse as long as its duration times its stronger motor. Browsers ignore
// vibration before the player first touched the page; until then nothing is asked of them.
class BrowserVibration final : public HapticDevice {
public:
    // Attached to Haptics when the browser has navigator.vibrate; null, with a debug line, otherwise.
    static std::unique_ptr<BrowserVibration> attach();
    ~BrowserVibration() override;
    BrowserVibration(const BrowserVibration&) = delete;
    BrowserVibration& operator=(const BrowserVibration&) = delete;

    void play(HapticPreset preset) override;

private:
    BrowserVibration() = default;
};

}  // namespace engine
