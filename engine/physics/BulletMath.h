#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Pose.h"

#include <LinearMath/btTransform.h>

// Conversions between the game's math types and Bullet's (single precision: `btScalar` is `float`).
// Only the physics sources include this header; the game never sees Bullet types.
namespace engine::bulletmath {

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

inline Vec3 toVec3(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                static_cast<float>(q.z()));
}
inline Pose toPose(const btTransform& t) { return {toVec3(t.getOrigin()), toQuat(t.getRotation())}; }

}  // namespace engine::bulletmath
