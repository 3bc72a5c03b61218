#pragma once

#include "engine/physics/Pose.h"
#include "engine/physics/ShapeGeometry.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// A box, sphere or capsule in a physics world. On a body it moves with that body; without one it
// stands still in the world. A solid collider of a body is part of the body's shape; a trigger
// or a collider without a body is a collision object of its own. A trigger reports overlaps and
// never pushes anything. Its material (friction, bounciness) holds for every contact it makes,
// also as one of several colliders of a body.
class PhysicsCollider {
public:
    static constexpr float kDefaultFriction = 0.5f;

    PhysicsCollider(PhysicsWorld& world, const ShapeGeometry& geometry);
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    // Puts the collider on `body` at `localPose` in the body's frame, or, with no body, in the world
    // at `localPose`. A collider starts with no body at the world origin.
    void attach(PhysicsBody* body, const Pose& localPose);
    void setLocalPose(const Pose& localPose);
    const Pose& localPose() const { return localPose_; }
    PhysicsBody* body() const { return body_; }
    Pose worldPose() const;

    void setGeometry(const ShapeGeometry& geometry);
    const ShapeGeometry& geometry() const { return geometry_; }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void setTrigger(bool trigger);
    bool isTrigger() const { return trigger_; }
    void setLayer(int layer);
    int layer() const { return layer_; }
    // A contact's friction is the product of its two colliders' frictions, at most 10 (Bullet's
    // rule: two defaults give 0.25); its bounciness is the larger of the two (0 no bounce, 1 full).
    void setFriction(float friction);
    float friction() const { return friction_; }
    void setBounciness(float bounciness);
    float bounciness() const { return bounciness_; }

    // Whether anything listens to this collider's contacts; contacts between two colliders nobody
    // hears are not tracked. Every collider is heard until its owner says otherwise.
    void setHeard(bool heard);
    bool heard() const { return heard_; }
    // Whether anything listens to the stays of this collider's contacts; a pair whose colliders
    // neither hears gives enters and exits only. True until its owner says otherwise.
    void setHearsStays(bool hearsStays) { hearsStays_ = hearsStays; }
    bool hearsStays() const { return hearsStays_; }

    // Unique within its world, increasing in creation order; orders pairs and query results.
    std::uint32_t id() const { return id_; }
    PhysicsWorld& world() const { return world_; }
    // The owner's own pointer (the scene component); the physics never reads it.
    void setUser(void* user) { user_ = user; }
    void* user() const { return user_; }

    // For the physics sources.
    btCollisionShape& shape() const { return *shape_; }
    double volume() const;
    void followBody();
    void detachFromBody();
    // A collision object of its own that follows a body each step (a trigger on a body).
    bool followsBody() const { return object_ && body_; }
    static PhysicsCollider* fromBullet(const btCollisionObject* object, int childIndex);

private:
    void enterWorld();
    void leaveWorld();

    PhysicsWorld& world_;
    ShapeGeometry geometry_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsBody* body_ = nullptr;
    Pose localPose_;
    bool enabled_ = true;
    bool trigger_ = false;
    bool inWorld_ = false;
    bool heard_ = true;
    bool hearsStays_ = true;
    int layer_ = 0;
    float friction_ = kDefaultFriction;
    float bounciness_ = 0;
    std::uint32_t id_;
    void* user_ = nullptr;
};

}  // namespace engine
