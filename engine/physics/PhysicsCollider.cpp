/*
 * Gives a box, sphere or capsule its place in the Bullet world, either as one part of a body's
 * shape or as a collision object of its own. Changes of body, trigger state, layer or shape kind
 * go through the same cycle: leaveWorld while the old state still holds, change the field, then
 * enterWorld, which picks the form again. Moves and resizes of the same kind skip that cycle and
 * update the collider where it is. The shape's user pointer leads back to the collider, which is
 * how the contact callback finds both materials.
 */
#include "engine/physics/PhysicsCollider.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCollisionMargin.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <numbers>

namespace engine {

using bulletmath::toBt;

namespace {

constexpr float kSmallest = 1e-3f;
constexpr btScalar kMostFriction = 10;  // Bullet's own bound on a contact's friction

// Written as "at least the smallest" so that NaN fails the test too and is replaced, like zero and
// negative sizes.
float positive(float value, const char* what) {
    if (value >= kSmallest) return value;
    log::error("collider {} {} is too small; using {}", what, value, kSmallest);
    return kSmallest;
}

void makeValid(ShapeGeometry& geometry) {
    switch (geometry.kind) {
        case ShapeKind::Box: {
            Vec3& h = geometry.halfExtents;
            h = {positive(h.x, "half extent x"), positive(h.y, "half extent y"), positive(h.z, "half extent z")};
            return;
        }
        case ShapeKind::Sphere: geometry.radius = positive(geometry.radius, "radius"); return;
        case ShapeKind::Capsule:
            geometry.radius = positive(geometry.radius, "radius");
            // The height includes both round ends, so it cannot be less than the diameter: radius
            // 0.5 with height 0.3 becomes height 1, which is a plain sphere. Unlike a bad radius,
            // this is corrected without a log entry.
            geometry.height = std::max(geometry.height, 2 * geometry.radius);
            return;
    }
}

// Bullet rounds box corners by the margin; keep it small against small boxes.
btScalar boxMargin(const Vec3& h) { return static_cast<btScalar>(std::min(0.04, 0.2 * std::min({h.x, h.y, h.z}))); }

std::unique_ptr<btCollisionShape> makeShape(const ShapeGeometry& geometry) {
    switch (geometry.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(geometry.halfExtents));
            // Half extents of 0.1 give a margin of 0.02; from 0.2 upward the margin stays at 0.04.
            box->setMargin(boxMargin(geometry.halfExtents));
            return box;
        }
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(geometry.radius);
        case ShapeKind::Capsule:
            // Bullet wants the length of the cylinder between the ends: height 2 with radius 0.5
            // passes 1.
            return std::make_unique<btCapsuleShape>(geometry.radius, geometry.height - 2 * geometry.radius);
    }
    return nullptr;
}

// Gives a shape of the same kind the new size where it is, to the bit as makeShape builds it: the
// same seed plays the same game whether a good was resized or built at that size.
void resizeShape(btCollisionShape& shape, const ShapeGeometry& geometry) {
    // The casts below rely on the shape already being of geometry's kind; setGeometry builds a new
    // shape when the kind differs.
    switch (geometry.kind) {
        case ShapeKind::Box: {
            // Bullet's box constructor: dimensions less the default margin, then the safe margin.
            auto& box = static_cast<btBoxShape&>(shape);
            const btVector3 h = toBt(geometry.halfExtents);
            // The base class version is called on purpose: the box's own setMargin would also
            // shift the old dimensions, which the next line replaces. The later setMargin calls do
            // need that shift, as it keeps dimensions plus margin equal to the half extent: 0.1
            // ends as 0.08 plus 0.02.
            box.btConvexInternalShape::setMargin(CONVEX_DISTANCE_MARGIN);
            box.setImplicitShapeDimensions(h * box.getLocalScaling() - btVector3(1, 1, 1) * box.getMargin());
            box.setSafeMargin(h);
            box.setMargin(boxMargin(geometry.halfExtents));
            return;
        }
        case ShapeKind::Sphere: static_cast<btSphereShape&>(shape).setUnscaledRadius(geometry.radius); return;
        case ShapeKind::Capsule: {
            auto& capsule = static_cast<btCapsuleShape&>(shape);
            const btScalar r = geometry.radius;
            capsule.setImplicitShapeDimensions(btVector3(r, btScalar(0.5) * (geometry.height - 2 * r), r));
            // A capsule's margin is its radius; setting its scale again takes the new one.
            capsule.setLocalScaling(btVector3(1, 1, 1));
            return;
        }
    }
}

// Bullet asks for every new contact point of an object flagged for custom materials; the wrapper's
// shape is the touching collider's own, also inside a body's compound shape.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                      const btCollisionObjectWrapper* second, int, int) {
    const auto* a = static_cast<const PhysicsCollider*>(first->getCollisionShape()->getUserPointer());
    const auto* b = static_cast<const PhysicsCollider*>(second->getCollisionShape()->getUserPointer());
    if (!a || !b) return false;  // a shape of no collider keeps Bullet's own material
    // Frictions 4 and 5 multiply to 20 and are cut to 10, since setFriction itself sets no upper
    // limit.
    point.m_combinedFriction = std::min(btScalar(a->friction()) * b->friction(), kMostFriction);
    point.m_combinedRestitution = std::max(a->bounciness(), b->bounciness());
    return true;
}

}  // namespace

PhysicsCollider::PhysicsCollider(PhysicsWorld& world, const ShapeGeometry& geometry)
    : world_(world), geometry_(geometry), id_(world.registerCollider(*this)) {
    // The callback is one global for all of Bullet; each collider sets the same function, so
    // repeating it changes nothing.
    gContactAddedCallback = combineMaterials;
    makeValid(geometry_);
    shape_ = makeShape(geometry_);
    shape_->setUserPointer(this);
    enterWorld();
}

PhysicsCollider::~PhysicsCollider() {
    // Must come first: leaving a body's shape goes through body_, and Bullet holds plain pointers
    // to the object and shape that are about to be destroyed.
    leaveWorld();
    if (body_) body_->removeCollider(*this);
    world_.unregisterCollider(*this);
}

PhysicsCollider* PhysicsCollider::fromBullet(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<PhysicsCollider*>(object->getUserPointer());
    // Bullet passes -1 when the shape hit is not a child of a compound; that is read as the first
    // solid.
    if (const PhysicsBody* body = PhysicsBody::fromBullet(object)) return body->solidAt(std::max(childIndex, 0));
    return nullptr;
}

void PhysicsCollider::attach(PhysicsBody* body, const Pose& localPose) {
    // Leaves while body_ is still the old body, because removeSolid is called on it. With an
    // unchanged body only the pose is new, and the body's list of colliders is not touched.
    leaveWorld();
    if (body_ != body) {
        if (body_) body_->removeCollider(*this);
        body_ = body;
        if (body_) body_->addCollider(*this);
    }
    localPose_ = localPose;
    enterWorld();
}

void PhysicsCollider::detachFromBody() {
    // Taken before body_ is cleared, since localPose_ then counts as a world pose: at 1 along x on
    // an unrotated body at 5, the collider stays at 6. The body's removeCollider is not called
    // here, so its list is left to the caller.
    const Pose last = worldPose();
    leaveWorld();
    body_ = nullptr;
    localPose_ = last;
    enterWorld();
}

void PhysicsCollider::setLocalPose(const Pose& localPose) {
    localPose_ = localPose;
    // Outside the world storing the pose is enough; enterWorld applies it later.
    if (!inWorld_) return;
    if (object_) {
        followBody();
        if (!body_) world_.wakeTouching(*object_);
    } else {
        // A solid has no object to move: its pose is built into the body's shape, which also
        // shifts the centre of mass.
        body_->refreshShape();
    }
}

Pose PhysicsCollider::worldPose() const { return body_ ? body_->pose() * localPose_ : localPose_; }

void PhysicsCollider::setGeometry(const ShapeGeometry& geometry) {
    ShapeGeometry valid = geometry;
    makeValid(valid);
    if (valid.kind != geometry_.kind) {
        // The old shape must be out of the world before it is replaced, because the assignment
        // destroys it.
        leaveWorld();
        geometry_ = valid;
        shape_ = makeShape(geometry_);
        shape_->setUserPointer(this);
        enterWorld();
        return;
    }
    // A new size keeps the shape and the collider's place in the world: a body is refitted once.
    geometry_ = valid;
    resizeShape(*shape_, geometry_);
    if (!inWorld_) return;
    world_.forgetContacts(*this);
    if (object_) {
        world_.wakeTouching(*object_);
        world_.refit(*object_, true);
    } else {
        body_->reshape();
    }
}

void PhysicsCollider::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) leaveWorld();
    // Set before enterWorld, which does nothing while the collider is disabled.
    enabled_ = enabled;
    if (enabled) enterWorld();
}

void PhysicsCollider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    leaveWorld();
    trigger_ = trigger;
    enterWorld();
}

void PhysicsCollider::setLayer(int layer) {
    if (layer < 0 || layer >= LayerMatrix::kLayers) {
        log::error("collider layer {} is outside 0 to 31; keeping layer {}", layer, layer_);
        return;
    }
    if (layer == layer_) return;
    // Layers decide which pairs exist: leave and come back so the broadphase asks again.
    leaveWorld();
    layer_ = layer;
    enterWorld();
}

void PhysicsCollider::setHeard(bool heard) {
    if (heard == heard_) return;
    heard_ = heard;
    // The body keeps a combined flag for its solids, which has to be worked out again.
    if (body_) body_->refreshHeard();
}

void PhysicsCollider::setFriction(float friction) {
    if (friction < 0) {
        log::error("collider friction {} is negative; using 0", friction);
        friction = 0;
    }
    friction_ = friction;
}

void PhysicsCollider::setBounciness(float bounciness) {
    if (bounciness < 0 || bounciness > 1) {
        const float kept = std::clamp(bounciness, 0.0f, 1.0f);
        log::error("collider bounciness {} is outside 0 to 1; using {}", bounciness, kept);
        bounciness = kept;
    }
    bounciness_ = bounciness;
}

double PhysicsCollider::volume() const {
    constexpr double pi = std::numbers::pi;
    const double r = geometry_.radius;
    switch (geometry_.kind) {
        // Half extents are half the edges, hence the 8: three of 0.5 give a volume of 1.
        case ShapeKind::Box: return 8.0 * geometry_.halfExtents.x * geometry_.halfExtents.y * geometry_.halfExtents.z;
        case ShapeKind::Sphere: return 4.0 / 3.0 * pi * r * r * r;
        // Cylinder plus the two ends as one sphere: radius 0.5 and height 2 give about 0.785 +
        // 0.524 = 1.309.
        case ShapeKind::Capsule: return pi * r * r * (geometry_.height - 2 * r) + 4.0 / 3.0 * pi * r * r * r;
    }
    return 0;
}

void PhysicsCollider::followBody() {
    // Does nothing for a solid on a body. For a collider without a body it applies localPose_ as
    // the world pose.
    if (object_) object_->setWorldTransform(toBt(worldPose()));
}

void PhysicsCollider::enterWorld() {
    if (inWorld_ || !enabled_) return;
    inWorld_ = true;
    if (body_ && !trigger_) {
        body_->addSolid(*this);
        btRigidBody& rigid = body_->bullet();
        // The contact callback is asked for per collision object, so the body must carry the flag
        // for its solids' materials to count.
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        return;
    }
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Bullet still finds the overlaps but applies no push.
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body_) {
        // Follows its body each step; never sleeps so that resting bodies still meet it.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object_->setActivationState(ISLAND_SLEEPING);
    }
    object_->setCollisionFlags(flags);
    // The pose must be set before the object is added, as Bullet takes its first bounds from it.
    followBody();
    if (body_) world_.addFollower(*this);
    world_.bullet().addCollisionObject(object_.get());
    world_.markMoved();
}

void PhysicsCollider::leaveWorld() {
    if (!inWorld_) return;
    // Done while the collider still counts as in the world and its object or place in the body
    // still exists.
    world_.forgetContacts(*this);
    inWorld_ = false;
    // The object tells which form was entered, so this does not depend on trigger_ or body_.
    if (object_) {
        world_.removeFollower(*this);
        // Bodies asleep against this collider would otherwise keep resting on something that is
        // gone.
        world_.wakeTouching(*object_);
        world_.bullet().removeCollisionObject(object_.get());
        object_.reset();
    } else {
        body_->removeSolid(*this);
    }
}

}  // namespace engine
