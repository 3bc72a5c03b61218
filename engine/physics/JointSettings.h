#pragma once

#include "engine/math/Math.h"
#include "engine/physics/JointDrive.h"

namespace engine {

enum class JointMotion { Locked, Limited, Free };

// How a joint holds a body to its parent (or to the world). The joint frame lies in the body's
// frame at `anchor`, with X along `axis` and Y along `secondaryAxis` (made perpendicular to X).
// Angles are degrees: twist about X within [lowTwist, highTwist], swing about Y within
// +-swingY (at most 89) and about Z within +-swingZ.
struct JointSettings {
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};
    Vec3 secondaryAxis{0, 1, 0};
    bool linearFree = false;
    JointMotion twistMotion = JointMotion::Free;
    JointMotion swingYMotion = JointMotion::Free;
    JointMotion swingZMotion = JointMotion::Free;
    float lowTwist = -45;
    float highTwist = 45;
    float swingY = 45;
    float swingZ = 45;
    Quat targetRotation = identityRotation();
    JointDrive xDrive;
    JointDrive yzDrive;
};

}  // namespace engine
