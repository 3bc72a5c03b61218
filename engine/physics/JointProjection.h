#pragma once

#include <span>
#include <vector>

namespace engine {

class PhysicsBody;
class PhysicsJoint;

// Puts a jointed part back toward its parent after a step that left their anchors further apart
// than `maxGap`: a contact's split impulse pushes a part out of another body on its own, and the
// joint's rows cannot pull it all the way back within the step. Only the excess is taken back,
// along the gap, with the part's speed that opens it; under `maxGap` nothing is touched. The
// joints are visited from each tree's root outward, so each part is measured against its parent
// where the parent's own correction left it. Kinematic parts and sleeping parts stay as they are.
class JointProjection {
public:
    explicit JointProjection(float maxGap) : maxGap_(maxGap) {}

    // Orders the linear joints of `bodies`, parents first; for when joints came or went.
    void rebuild(std::span<PhysicsBody* const> bodies);
    // After a step, with every body's pose read back.
    void apply();

private:
    struct Entry {
        PhysicsJoint* joint;
        int depth;  // joints between the part and its tree's root
        int order;  // in the order of the bodies, for a stable order among equals
    };

    float maxGap_;
    std::vector<Entry> entries_;
};

}  // namespace engine
