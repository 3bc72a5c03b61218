#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/math/Math.h"
#include "engine/physics/OverlapTouch.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class PhysicsCollider;

// Gathers the colliders a query shape touches, filtered by layer mask and trigger flag, each with
// the squared distance from `anchor` to the point where the probe touches it. A collider touched at
// several points is listed once per point.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, std::uint32_t layerMask, bool includeTriggers,
                     std::optional<Vec3> anchor, std::vector<OverlapTouch>& out);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                             const btCollisionObjectWrapper* wrap1, int part1, int index1) override;

private:
    bool accepts(const PhysicsCollider& collider) const;

    const btCollisionObject& probe_;
    std::uint32_t layerMask_;
    bool includeTriggers_;
    std::optional<Vec3> anchor_;
    std::vector<OverlapTouch>& out_;
};

}  // namespace engine
