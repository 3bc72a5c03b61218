#pragma once

#include <cstdint>

namespace game {

// What a haptic request is about; the vibration service maps each to a device preset.
enum class MyHapticTypes : std::int32_t { LightImpact = 0, Selection = 1, Failure = 2 };

}  // namespace game
