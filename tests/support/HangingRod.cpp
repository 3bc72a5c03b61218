#include "tests/support/HangingRod.h"

namespace engine {

HangingRod::HangingRod(const PhysicsSettings& physics, const JointSettings& settings) : world(physics) {
    hook.setKinematic(true);
    hookBox.attach(&hook, {});
    rodBox.attach(&rod, {{0, -0.5f, 0}});
    rod.setSleepingAllowed(false);
    joint = std::make_unique<PhysicsJoint>(rod, &hook, settings);
}

}  // namespace engine
