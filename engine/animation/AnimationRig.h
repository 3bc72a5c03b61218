#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class RigJoint;

// The root of a character's animation rig. Its joints are the RigJoints on the objects below it, each
// named by its object; a character rig has the eleven joints of kJointNames.
class AnimationRig : public Component {
public:
    static constexpr std::array<std::string_view, 11> kJointNames{
        "Head",     "Hips",      "Spine1",  "LeftUpLeg",  "LeftLeg",  "RightUpLeg",
        "RightLeg", "LeftUpArm", "LeftArm", "RightUpArm", "RightArm",
    };

    // Warns about missing and doubled joints once the tree is complete.
    void onCreate() override;

    // The joint on the first object below the root (depth first) with that name, or null.
    RigJoint* findJoint(std::string_view name) const;
    // Every joint on the root and below it, depth first.
    void collectJoints(std::vector<RigJoint*>& out) const;
};

}  // namespace engine
