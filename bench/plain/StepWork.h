#pragma once

class btDiscreteDynamicsWorld;

namespace bench {

// What one step of a Bullet world has to solve, to show that two worlds do the same work.
struct StepWork {
    int bodies = 0;  // rigid bodies, dynamic or kinematic
    int constraints = 0;
    int solverRows = 0;     // rows the joints hand the solver this step
    int pairs = 0;          // broadphase pairs that reach the narrowphase
    int contactPoints = 0;  // points in the manifolds the solver sees (one side awake)

    static StepWork of(btDiscreteDynamicsWorld& world);
};

}  // namespace bench
