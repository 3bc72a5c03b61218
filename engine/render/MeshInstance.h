#pragma once

#include "engine/math/Math.h"

namespace engine {

// What the GPU receives per drawn shape: its model matrix and colour.
struct MeshInstance {
    Mat4 model;
    Color color;
};

}  // namespace engine
