/*
 * Gives the shared collider code a box, and has the physics shape replaced when the size is set.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void BoxCollider::describe(FieldVisitor& visitor) {
    Collider::describe(visitor);
    describeField(visitor, "size", size_, limits::kSize);
}

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    geometryChanged();
}

ShapeGeometry BoxCollider::geometry() const {
    // Half extents must not be negative, even under a mirrored scale: size 2 at scale -3 gives 3.
    return ShapeGeometry::box(glm::abs(size_ * sceneObject().lossyScale()) * 0.5f);
}

}  // namespace engine
