/*
 * Builds rotations from Euler angles or directions, takes them apart again, and interpolates and
 * measures them. The interface speaks degrees and glm radians, so angles are converted on the way
 * in and out. toEuler reads the matrix elements that fit the multiplication order in fromEuler, so
 * the two have to change together.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: -90 stays -90 and becomes 270 here. A tiny negative such as -1e-8
    // rounds to exactly 360, which the next line turns into 0.
    if (wrapped < 0) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

Quat fromEuler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(glm::radians(degrees.x), kRight);
    const Quat qy = glm::angleAxis(glm::radians(degrees.y), kUp);
    const Quat qz = glm::angleAxis(glm::radians(degrees.z), kForward);
    return qy * qx * qz;
}

Vec3 toEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices index [column][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // Pitch 90, yaw 50, roll 20 comes back as 90, 30, 0, which is the same rotation.
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return identityRotation();
    const Vec3 f = forward / length;
    Vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Looking straight along `up`: any right axis perpendicular to it will do.
        right = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
        // The second cross product leaves the part of the helper axis that is perpendicular to f.
        right = glm::cross(f, right);
    }
    right = glm::normalize(right);
    const Vec3 newUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(Mat3(right, newUp, f)));
}

Quat slerp(const Quat& from, const Quat& to, float t) { return glm::normalize(glm::slerp(from, to, clamp01(t))); }

float headingDegrees(const Quat& rotation) {
    const Vec3 forward = rotation * kForward;
    return wrapDegrees(glm::degrees(std::atan2(forward.x, forward.z)));
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps rounding from taking acos out of its
    // domain.
    const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
