/*
 * Gives the shared collider code a capsule, and has the physics shape replaced when radius or
 * height is set.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::describe(FieldVisitor& visitor) {
    Collider::describe(visitor);
    describeField(visitor, "radius", radius_, limits::kSize);
    describeField(visitor, "height", height_, limits::kSize);
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    geometryChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    geometryChanged();
}

ShapeGeometry CapsuleCollider::geometry() const {
    const Vec3 scale = glm::abs(sceneObject().lossyScale());
    // The cross-section stays round, so the larger of the x and z scales sets the radius: radius
    // 0.5 and height 2 at scale (2, 3, 1) give 1 and 6.
    return ShapeGeometry::capsule(radius_ * std::max(scale.x, scale.z), height_ * scale.y);
}

}  // namespace engine
