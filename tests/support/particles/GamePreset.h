#pragma once

#include "engine/particles/ParticleSettings.h"

#include <string>

// The settings of one of the game's particle presets (content/particles/NAME.json).
engine::ParticleSettings gamePreset(const std::string& name);
