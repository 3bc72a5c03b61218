#pragma once

#include "engine/haptics/HapticDevice.h"

#include <memory>

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name; the header stays free of SDL

namespace engine {

// Plays haptic presets as short rumbles (see RumblePattern) on the first attached game controller
// that can rumble. Made only when such a controller is there; otherwise Haptics keeps its no-op.
class ControllerRumble final : public HapticDevice {
public:
    // Opens the first controller that can rumble and attaches it to Haptics. Null, with a debug line
    // and Haptics left as it was, when there is none.
    static std::unique_ptr<ControllerRumble> attach();
    // Detaches from Haptics (when still attached) and closes the controller.
    ~ControllerRumble() override;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // A controller unplugged since is replaced by the next one that can rumble, if any.
    void play(HapticPreset preset) override;

private:
    explicit ControllerRumble(_SDL_GameController* controller) : controller_(controller) {}

    _SDL_GameController* controller_;
};

}  // namespace engine
