#pragma once

#include "engine/math/Math.h"

// Blends between two values of a kind a tween can animate. The form (1 - t) * a + t * b gives
// exactly a at 0 and exactly b at 1.
namespace engine {

inline float interpolate(float a, float b, float t) { return (1 - t) * a + t * b; }

inline Vec2 interpolate(const Vec2& a, const Vec2& b, float t) { return (1 - t) * a + t * b; }

inline Vec3 interpolate(const Vec3& a, const Vec3& b, float t) { return (1 - t) * a + t * b; }

inline Color interpolate(const Color& a, const Color& b, float t) {
    return {interpolate(a.r, b.r, t), interpolate(a.g, b.g, t), interpolate(a.b, b.b, t), interpolate(a.a, b.a, t)};
}

// Rotations take the shorter arc; progress outside 0..1 holds the nearer end.
inline Quat interpolate(const Quat& a, const Quat& b, float t) { return slerp(a, b, t); }

}  // namespace engine
