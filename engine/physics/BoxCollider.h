#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box collider; `size` is its full size along the object's axes.
class BoxCollider : public Collider {
public:
    void describe(FieldVisitor& visitor) override;
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

protected:
    ShapeGeometry geometry() const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace engine
