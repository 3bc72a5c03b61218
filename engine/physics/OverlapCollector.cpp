/*
 * Turns the contact points Bullet finds for a probe object into OverlapTouch entries.
 * needsCollision turns away whole objects first, then addSingleResult filters point by point,
 * since one body may carry solids on several layers. Entries are appended to the caller's vector,
 * which is not cleared here and must outlive the collector, as must the probe.
 */
#include "engine/physics/OverlapCollector.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

OverlapCollector::OverlapCollector(const btCollisionObject& probe, std::uint32_t layerMask, bool includeTriggers,
                                   std::optional<Vec3> anchor, std::vector<OverlapTouch>& out)
    : probe_(probe), layerMask_(layerMask), includeTriggers_(includeTriggers), anchor_(anchor), out_(out) {}

// A body passes when one of its solids is on a wanted layer; its other solids are dropped later,
// in addSingleResult.
bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const PhysicsBody* body = PhysicsBody::fromBullet(object)) return (body->solidLayers() & layerMask_) != 0;
    const PhysicsCollider* collider = PhysicsCollider::fromBullet(object, -1);
    return collider && accepts(*collider);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                                           int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
    // The probe may come on either side; shape, index and point must all be taken from the
    // opposite one.
    const bool firstIsProbe = wrap0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* hit = firstIsProbe ? wrap1 : wrap0;
    // The wrapper of a compound's child carries the child's own shape, and so its collider.
    auto* collider = static_cast<PhysicsCollider*>(hit->getCollisionShape()->getUserPointer());
    if (!collider) collider = PhysicsCollider::fromBullet(hit->getCollisionObject(), firstIsProbe ? index1 : index0);
    if (!collider || !accepts(*collider)) return 0;
    float distance2 = 0;
    if (anchor_) {
        const Vec3 touched =
            bulletmath::toVec3(firstIsProbe ? point.getPositionWorldOnB() : point.getPositionWorldOnA());
        const Vec3 offset = touched - *anchor_;
        distance2 = glm::dot(offset, offset);
    }
    out_.push_back({collider, distance2});
    return 0;
}

bool OverlapCollector::accepts(const PhysicsCollider& collider) const {
    if (collider.isTrigger() && !includeTriggers_) return false;
    // Layer 3 with mask 0b1000 shifts down to 1 and passes.
    return (layerMask_ >> collider.layer()) & 1u;
}

}  // namespace engine
