#pragma once

namespace game {

// Names of the host's first five layers, whose numbers LayersIds holds.
struct Layers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* TRANSPARENT_FX = "TransparentFX";
    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr const char* WATER = "Water";
    static constexpr const char* UI = "UI";
};

}  // namespace game
