#pragma once

#include "engine/math/Math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

// The size of a collider. A capsule stands along its local Y axis; `height` is its whole length,
// caps included, and never less than twice the radius.
struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float height = 2.0f;

    static ShapeGeometry box(const Vec3& halfExtents) { return {ShapeKind::Box, halfExtents, 0, 0}; }
    static ShapeGeometry sphere(float radius) { return {ShapeKind::Sphere, {}, radius, 0}; }
    static ShapeGeometry capsule(float radius, float height) { return {ShapeKind::Capsule, {}, radius, height}; }
};

}  // namespace engine
