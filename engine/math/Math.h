#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Vector types and the rotation conventions every part of the game shares.
// World axes: Y up, X right, Z forward (left-handed). Angles are degrees.
// Euler angles (x, y, z) rotate z about Z, then x about X, then y about Y: q = qY * qX * qZ.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// RGBA, each 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kForward{0, 0, 1};

inline Quat identityRotation() { return Quat(1, 0, 0, 0); }

Quat fromEuler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& rotation);

// The rotation that turns +Z toward `forward` and keeps `up` as close to +Y as it can.
// A zero `forward` gives the identity.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

// Spherical interpolation with t clamped to [0, 1], along the shorter arc.
Quat slerp(const Quat& from, const Quat& to, float t);

// Yaw of the rotated +Z axis in degrees from 0 to 360: 0 faces +Z, 90 faces +X.
float headingDegrees(const Quat& rotation);

// Angle between two rotations in degrees.
float angleBetween(const Quat& a, const Quat& b);

Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float clamp01(float v);

}  // namespace engine
