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
    // Rows times the passes the solver gives each: a joint row its constraint's override of the
    // iterations, a contact point its normal and friction rows over the world's iterations. Unlike
    // the time, it does not move with the machine's load.
    int rowPasses = 0;

    static StepWork of(btDiscreteDynamicsWorld& world);
};

}  // namespace bench
