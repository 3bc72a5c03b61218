#pragma once

#include "engine/math/Math.h"
#include "engine/render/MeshKind.h"

#include <cstdint>
#include <vector>

namespace engine {

// One vertex of a unit mesh.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    // Capsules only: +1 on the upper cap, -1 on the lower cap. The vertex shader moves the caps apart by
    // the model's height so that they stay round; 0 everywhere else.
    float capSide = 0;
};

// Triangles of one unit mesh. For every triangle (a, b, c), cross(b - a, c - a) points outward, which in
// our left-handed world is clockwise on screen when seen from outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    static MeshData build(MeshKind kind);
};

}  // namespace engine
