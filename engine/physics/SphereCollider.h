#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere collider; the object's largest scale factor scales its radius.
class SphereCollider : public Collider {
public:
    void describe(FieldVisitor& visitor) override;
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    ShapeGeometry geometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
