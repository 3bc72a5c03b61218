#pragma once

#include "engine/particles/ParticleSettings.h"

#include <array>

namespace engine {

// Tuned starting points for the game's effects; a burst's `_preset` field names one.
enum class ParticlePreset { None, PunchHit, RackBreak, Heal, Fireworks };
inline constexpr std::array<const char*, 5> kParticlePresetNames{"none", "punch-hit", "rack-break", "heal",
                                                                 "fireworks"};

// The settings of a preset; None gives the plain defaults.
ParticleSettings presetSettings(ParticlePreset preset);

}  // namespace engine
