/*
 * Rejects pairs of collision objects before Bullet examines their shapes. Each proxy is reduced to
 * a Party, and needBroadphaseCollision compares the two. A body is judged here by the layers of
 * all its solids together, so a pair that passes may still hold children that must not touch;
 * childrenMayTouch sorts those out by their own layers.
 */
#include "engine/physics/BroadphaseFilter.h"

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>

namespace engine {

namespace {

struct Party {
    const PhysicsBody* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
    std::uint32_t layers = 0;
};

bool describe(const btBroadphaseProxy* proxy, Party& out) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const PhysicsBody* body = PhysicsBody::fromBullet(object)) {
        // A body without solids pairs with nothing through its own object.
        if (!body->hasSolids()) return false;
        out.body = body;
        out.dynamic = !body->isKinematic();
        out.layers = body->solidLayers();
        return true;
    }
    const PhysicsCollider* collider = PhysicsCollider::fromBullet(object, -1);
    if (!collider) return false;
    out.body = collider->body();
    out.dynamic = out.body && !out.body->isKinematic();
    out.trigger = collider->isTrigger();
    // One layer as a mask, to match solidLayers(): layer 3 gives 8.
    out.layers = 1u << collider->layer();
    return true;
}

// Children of compound shapes: both shapes carry their collider.
bool childrenMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const PhysicsCollider*>(shape0->getUserPointer());
    const auto* b = static_cast<const PhysicsCollider*>(shape1->getUserPointer());
    if (!a || !b) return true;
    // The callback is a plain function without a filter object, so it reaches the layer matrix
    // through the collider's world.
    return a->world().layers().collides(a->layer(), b->layer());
}

}  // namespace

BroadphaseFilter::BroadphaseFilter(const LayerMatrix& layers) : layers_(layers) {
    // These hooks are global to Bullet and serve every world in the process.
    gCompoundChildShapePairCallback = childrenMayTouch;
    gCompoundCompoundChildShapePairCallback = childrenMayTouch;
}

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    Party a;
    Party b;
    if (!describe(proxy0, a) || !describe(proxy1, b)) return false;
    // The null test matters: two colliders without a body would otherwise count as sharing one.
    if (a.body && a.body == b.body) return false;
    if (!layers_.anyCollide(a.layers, b.layers)) return false;
    // Decided before the joint and dynamic tests, so a trigger also meets kinematic bodies and
    // bodies jointed to its own.
    if (a.trigger || b.trigger) return a.body || b.body;
    if (a.body && b.body && a.body->jointRoot() == b.body->jointRoot()) return false;
    return a.dynamic || b.dynamic;
}

}  // namespace engine
