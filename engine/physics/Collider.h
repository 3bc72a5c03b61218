#pragma once

#include "engine/physics/PhysicsCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RigidBody;

// Base of the collider components. A collider moves with the nearest RigidBody at or above its
// object; without one it stands still where its object is. Its layer is its object's layer; it takes
// part in the simulation while enabled on an active object. `friction` and `bounciness` are its
// material (see PhysicsCollider for how two of them combine).
class Collider : public Component {
public:
    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // The shape's centre in the object's frame.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    RigidBody* attachedRigidBody() const;

    // For the physics system.
    PhysicsCollider* physics() const { return physics_.get(); }
    static Collider* fromPhysics(const PhysicsCollider* collider);
    // Finds its body again (one appeared or went away above it).
    void refreshAttachment();
    // Tells the physics whether a live component on its object or its body's object has a
    // collision or trigger hook.
    void refreshHearing();
    // The components with a collision or trigger hook on its object, then on its body's object,
    // in their order there; worked out again only when such hooks come or go or the body changes.
    const std::vector<Handle<Component>>& hearers();
    // One of them has a stay hook.
    bool hearsStays();
    // Follows moves of its object relative to its body, scale and layer changes.
    void syncFromScene();
    void recordRevision();

protected:
    // The shape in world units, with the object's scale applied.
    virtual ShapeGeometry geometry() const = 0;
    void geometryChanged();

private:
    Pose poseOnBody() const;

    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    float friction_ = PhysicsCollider::kDefaultFriction;
    float bounciness_ = 0;
    std::unique_ptr<PhysicsCollider> physics_;
    Handle<RigidBody> body_;
    std::uint64_t seenRevision_ = 0;

    std::vector<Handle<Component>> hearers_;
    bool hearersKnown_ = false;
    bool hearsStays_ = false;
    std::uint64_t hearersRevision_ = 0;
    Handle<RigidBody> hearersBody_;
    bool hearersBodyLive_ = false;
};

}  // namespace engine
