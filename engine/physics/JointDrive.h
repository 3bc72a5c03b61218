#pragma once

#include <limits>

namespace engine {

// An angular drive of a joint: a spring toward the target rotation (torque per radian), a damper
// (torque per radian per second) and the largest torque the drive may apply.
struct JointDrive {
    float spring = 0;
    float damper = 0;
    float maxForce = std::numeric_limits<float>::infinity();

    bool active() const { return (spring > 0 || damper > 0) && maxForce > 0; }
};

}  // namespace engine
