#include "engine/physics/ReservingSolver.h"

#include "engine/physics/ListRoom.h"

#include <algorithm>

namespace engine {

namespace {

// Room is the estimate, or half as much again as the largest step so far.
template <typename T>
void keep(btAlignedObjectArray<T>& list, int estimate, int largest) {
    keepListRoom(list, std::max(estimate, largest + largest / 2));
}

}  // namespace

void ReservingSolver::keepRoom(int bodies, int objects, int joints) {
    const int contacts = bodies * kContactsPerBody;
    const int rows = joints * kRowsPerJoint;
    // Bounds, not estimates: a step solves each object and joint at most once.
    keep(m_tmpSolverBodyPool, objects + 1, 0);
    keep(m_kinematicBodyUniqueIdToSolverBodyTable, objects, 0);
    keep(m_tmpConstraintSizesPool, joints, 0);
    keep(m_tmpSolverNonContactConstraintPool, rows, largest_.jointRows);
    keep(m_orderNonContactConstraintPool, rows, largest_.jointRows);
    keep(m_tmpSolverContactConstraintPool, contacts, largest_.contacts);
    keep(m_orderTmpConstraintPool, contacts, largest_.contacts);
    keep(m_tmpSolverContactFrictionConstraintPool, contacts, largest_.frictions);
    keep(m_orderFrictionConstraintPool, contacts, largest_.frictions);
    // Only bodies with rolling friction make these rows; none may ever come.
    keep(m_tmpSolverContactRollingFrictionConstraintPool, 0, largest_.rollingFrictions);
}

// Bullet's finish empties the pools but keeps their room: their sizes are read just before.
btScalar ReservingSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                        const btContactSolverInfo& infoGlobal) {
    largest_.jointRows = std::max(largest_.jointRows, m_tmpSolverNonContactConstraintPool.size());
    largest_.contacts = std::max(largest_.contacts, m_tmpSolverContactConstraintPool.size());
    largest_.frictions = std::max(largest_.frictions, m_tmpSolverContactFrictionConstraintPool.size());
    largest_.rollingFrictions =
        std::max(largest_.rollingFrictions, m_tmpSolverContactRollingFrictionConstraintPool.size());
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, infoGlobal);
}

}  // namespace engine
