#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsCollider;

// Gathers the colliders a query shape touches, filtered by layer mask and trigger flag.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, std::uint32_t layerMask, bool includeTriggers,
                     std::vector<PhysicsCollider*>& out);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                             const btCollisionObjectWrapper* wrap1, int part1, int index1) override;

private:
    bool accepts(const PhysicsCollider& collider) const;

    const btCollisionObject& probe_;
    std::uint32_t layerMask_;
    bool includeTriggers_;
    std::vector<PhysicsCollider*>& out_;
};

}  // namespace engine
