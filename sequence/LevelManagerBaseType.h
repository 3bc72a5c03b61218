#pragma once

#include <array>

namespace game {

// Whether levels are templates created under a holder or scenes loaded beside the main scene.
enum class LevelManagerBaseType { Templates = 0, Scenes = 1 };
inline constexpr std::array<const char*, 2> kLevelManagerBaseTypeNames{"Templates", "Scenes"};

}  // namespace game
