#pragma once

namespace game {

// Small enumerations shared by several parts.
struct Enums {
    enum class Axis { X = 0, Y = 1, Z = 2 };
};

}  // namespace game
