/*
 * Finds a controller through SDL, registers itself as the Haptics device and plays each preset as
 * one two-motor rumble. attach() holds one reference on SDL's game controller subsystem, which the
 * destructor gives back. Haptics is given a bare pointer, so the returned object must be kept
 * alive for as long as haptics should play.
 */
#include "engine/window/ControllerRumble.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/window/RumblePattern.h"

#include <SDL.h>

namespace engine {

namespace {

// The first attached game controller that can rumble, opened; null when there is none.
SDL_GameController* openRumbleController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        // Rumble support can be asked only of an opened controller, so one without it is closed
        // again before the next is tried.
        if (SDL_GameControllerHasRumble(controller)) return controller;
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<ControllerRumble> ControllerRumble::attach() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::debug("[Haptics] No game controller support ({}); haptics stay off", SDL_GetError());
        return nullptr;
    }
    SDL_GameController* controller = openRumbleController();
    if (!controller) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        log::debug("[Haptics] No game controller that can rumble; haptics stay off");
        return nullptr;
    }
    log::info("[Haptics] Rumble on \"{}\"", SDL_GameControllerName(controller));
    // make_unique cannot reach the private constructor.
    std::unique_ptr<ControllerRumble> device(new ControllerRumble(controller));
    Haptics::setDevice(device.get());
    return device;
}

ControllerRumble::~ControllerRumble() {
    // Another device may have been set since; only this one's own registration is cleared.
    if (Haptics::device() == this) Haptics::setDevice(nullptr);
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL_WasInit gives 0 once no subsystem is left running, so SDL is shut down whole only after
    // its last user.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void ControllerRumble::play(HapticPreset preset) {
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = openRumbleController();
    }
    if (!controller_) {
        log::debug("[Haptics] No game controller attached; {} not played", hapticPresetName(preset));
        return;
    }
    const RumblePattern pattern = rumblePatternFor(preset);
    if (SDL_GameControllerRumble(controller_, RumblePattern::motorLevel(pattern.lowFrequency),
                                 RumblePattern::motorLevel(pattern.highFrequency),
                                 static_cast<Uint32>(pattern.milliseconds)) != 0) {
        log::debug("[Haptics] Rumble of {} failed: {}", hapticPresetName(preset), SDL_GetError());
    }
}

}  // namespace engine
