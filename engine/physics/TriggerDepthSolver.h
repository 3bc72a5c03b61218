#pragma once

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace engine {

// The penetration depth of two overlapping convex shapes, for the narrowphase. A trigger only asks
// whether something is inside it, and a character's limbs stand deep inside the zones on his hips
// every step, where Bullet's exact answer (EPA) costs microseconds a pair: a box trigger gets the
// least push out along its own faces instead, a handful of support points. Solids, triggers of
// other shapes and the queries' probes keep Bullet's answer.
class TriggerDepthSolver final : public btConvexPenetrationDepthSolver {
public:
    bool calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA,
                      const btConvexShape* convexB, const btTransform& transA, const btTransform& transB, btVector3& v,
                      btVector3& pa, btVector3& pb, btIDebugDraw* debugDraw) override;

private:
    btGjkEpaPenetrationDepthSolver exact_;
};

}  // namespace engine
