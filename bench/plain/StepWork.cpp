#include "bench/plain/StepWork.h"

#include <btBulletDynamicsCommon.h>

namespace bench {

StepWork StepWork::of(btDiscreteDynamicsWorld& world) {
    StepWork work;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (btRigidBody::upcast(objects[i]) && !objects[i]->isStaticObject()) ++work.bodies;
    }
    work.constraints = world.getNumConstraints();
    for (int i = 0; i < work.constraints; ++i) {
        btTypedConstraint::btConstraintInfo1 info;
        world.getConstraint(i)->getInfo1(&info);
        work.solverRows += info.m_numConstraintRows;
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
    return work;
}

}  // namespace bench
