#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

// Bullet's dynamics world, which lets go of its predictive contacts when asked: they are made for
// the bodies swept in a step and point at them until the next step begins, so a body destroyed in
// between would leave them dangling in the dispatcher that the contact tracking reads.
class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void releaseSweeps() { releasePredictiveContacts(); }
};

}  // namespace engine
