#pragma once

#include "engine/math/Math.h"

namespace engine {

// A joint whose target rotation (relative to its rest pose) can be read and set: the physical ragdoll
// joints and the animation rig's joints both are one, so a character can copy one set onto the other.
class JointTarget {
public:
    virtual ~JointTarget() = default;
    virtual Quat targetRotation() const = 0;
    virtual void setTargetRotation(const Quat& rotation) = 0;
};

}  // namespace engine
