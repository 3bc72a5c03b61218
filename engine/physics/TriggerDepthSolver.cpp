#include "engine/physics/TriggerDepthSolver.h"

#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

namespace {

const btBoxShape* triggerBox(const btConvexShape* shape) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return nullptr;
    const auto* collider = static_cast<const PhysicsCollider*>(shape->getUserPointer());
    return collider && collider->isTrigger() ? static_cast<const btBoxShape*>(shape) : nullptr;
}

// A query's probe belongs to no collider: its touches are ordered by their points, which stay exact.
bool ofCollider(const btConvexShape* shape) { return shape->getUserPointer() != nullptr; }

struct Push {
    btVector3 normal{0, 1, 0};  // out of the box
    btScalar depth = BT_LARGE_FLOAT;
    btVector3 deepest{0, 0, 0};  // the other shape's point farthest into the box along the normal
};

// The least push that takes `other` out of the box along one of the box's faces.
Push leastPush(const btBoxShape& box, const btTransform& boxAt, const btConvexShape& other,
               const btTransform& otherAt) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    Push least;
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3 direction = boxAt.getBasis().getColumn(axis);
        const btScalar centre = boxAt.getOrigin().dot(direction);
        for (const btScalar sign : {btScalar(1), btScalar(-1)}) {
            const btVector3 normal = direction * sign;
            const btVector3 deepest = otherAt(other.localGetSupportingVertex(-normal * otherAt.getBasis()));
            const btScalar depth = centre * sign + half[axis] - deepest.dot(normal);
            if (depth < least.depth) least = {normal, depth, deepest};
        }
    }
    return least;
}

}  // namespace

bool TriggerDepthSolver::calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA,
                                      const btConvexShape* convexB, const btTransform& transA,
                                      const btTransform& transB, btVector3& v, btVector3& pa, btVector3& pb,
                                      btIDebugDraw* debugDraw) {
    const btBoxShape* boxA = ofCollider(convexB) ? triggerBox(convexA) : nullptr;
    const btBoxShape* boxB = ofCollider(convexA) ? triggerBox(convexB) : nullptr;
    if (boxB) {
        // Bullet's normal on B points toward A: here out of the box.
        const Push push = leastPush(*boxB, transB, *convexA, transA);
        pa = push.deepest;
        pb = push.deepest + push.normal * push.depth;
        v = push.normal;
        return push.depth > 0;
    }
    if (boxA) {
        const Push push = leastPush(*boxA, transA, *convexB, transB);
        pb = push.deepest;
        pa = push.deepest + push.normal * push.depth;
        v = -push.normal;
        return push.depth > 0;
    }
    return exact_.calcPenDepth(simplexSolver, convexA, convexB, transA, transB, v, pa, pb, debugDraw);
}

}  // namespace engine
