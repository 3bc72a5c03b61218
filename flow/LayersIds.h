#pragma once

namespace game {

// Numbers of the host's first five layers, named in Layers. New objects sit on layer 0.
struct LayersIds {
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 3;
    static constexpr int UI = 4;
};

}  // namespace game
