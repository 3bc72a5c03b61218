/*
 * Gauges how heavy a step is from what a Bullet world holds when asked: it walks the objects, then
 * the joints, then the contact manifolds, and folds rows and contacts into one count of solver row
 * passes. Nothing is stepped here, so pairs and manifolds are those the last step left.
 */
#include "bench/plain/StepWork.h"

#include <btBulletDynamicsCommon.h>

namespace bench {

StepWork StepWork::of(btDiscreteDynamicsWorld& world) {
    StepWork work;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (btRigidBody::upcast(objects[i]) && !objects[i]->isStaticObject()) ++work.bodies;
    }
    const btContactSolverInfo& solver = world.getSolverInfo();
    work.constraints = world.getNumConstraints();
    for (int i = 0; i < work.constraints; ++i) {
        btTypedConstraint& constraint = *world.getConstraint(i);
        btTypedConstraint::btConstraintInfo1 info;
        constraint.getInfo1(&info);
        work.solverRows += info.m_numConstraintRows;
        // An override above zero replaces the world's iteration count for this joint: 3 rows with
        // an override of 30 make 90 passes, even if the world runs 10.
        const int passes = constraint.getOverrideNumSolverIterations() > 0 ? constraint.getOverrideNumSolverIterations()
                                                                           : solver.m_numIterations;
        work.rowPasses += info.m_numConstraintRows * passes;
    }
    work.pairs = world.getPairCache()->getNumOverlappingPairs();
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        // A manifold between two resting objects stays but is neither updated nor solved.
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getBody0()->isActive() || manifold->getBody1()->isActive()) {
            work.contactPoints += manifold->getNumContacts();
        }
    }
    // Each point has a normal row plus one or two friction rows: 4 points with two directions and
    // 10 iterations add 120.
    const int rowsPerPoint = solver.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS ? 3 : 2;
    work.rowPasses += work.contactPoints * rowsPerPoint * solver.m_numIterations;
    return work;
}

}  // namespace bench
