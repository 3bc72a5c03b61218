#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule collider along the object's Y axis; `height` is its whole length, caps included.
class CapsuleCollider : public Collider {
public:
    void describe(FieldVisitor& visitor) override;
    float radius() const { return radius_; }
    float height() const { return height_; }
    void setRadius(float radius);
    void setHeight(float height);

protected:
    ShapeGeometry geometry() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
};

}  // namespace engine
