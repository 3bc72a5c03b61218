/*
 * Supplies a sphere whose radius follows the object's scale, and tells the Collider base when the
 * radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void SphereCollider::describe(FieldVisitor& visitor) {
    Collider::describe(visitor);
    describeField(visitor, "radius", radius_, limits::kSize);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    geometryChanged();
}

ShapeGeometry SphereCollider::geometry() const {
    // Mirrored axes count by their size: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const Vec3 scale = glm::abs(sceneObject().lossyScale());
    return ShapeGeometry::sphere(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
