#pragma once

namespace game {

// Numbers of the host's first five layers, named in Layers. New objects sit on layer 0.
struct LayersIds {
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 3;
    static constexpr int UI = 4;
    // The shop's own layers, which data masks name by bit: racks break only for SECURITY and never
    // for HERO, the hero's grab zone admits GOODS and SALESMAN, the shop and the car admit HERO.
    static constexpr int HERO = 8;
    static constexpr int GOODS = 9;
    static constexpr int SALESMAN = 10;
    static constexpr int SECURITY = 11;
    // A rack's own solid box around its boards (which stay on DEFAULT).
    static constexpr int RACK = 12;
};

}  // namespace game
