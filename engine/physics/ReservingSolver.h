#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's impulse solver with room kept in its working lists. Bullet grows them to exactly what a
// step asks for, so each new largest step of a level (one more joint row, one more contact point)
// takes a new block from the heap. Between steps this one keeps room for what the world's bodies and
// joints are expected to need and half as much again as the largest step so far, so steady play
// finds the room ready.
class ReservingSolver final : public btSequentialImpulseConstraintSolver {
public:
    // Typical need per joint and per body; a level's joints hand the solver about four rows each.
    static constexpr int kRowsPerJoint = 8;
    static constexpr int kContactsPerBody = 4;

    // Before a step: `bodies` rigid bodies, `objects` collision objects, `joints` constraints.
    void keepRoom(int bodies, int objects, int joints);

protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& infoGlobal) override;

private:
    struct Needs {
        int jointRows = 0;
        int contacts = 0;
        int frictions = 0;
        int rollingFrictions = 0;
    };
    Needs largest_;
};

}  // namespace engine
