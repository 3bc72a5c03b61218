#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/JointTarget.h"

namespace engine {

// One joint of an animation rig: a target rotation relative to the rest pose and nothing else. The
// animation controller writes it each physics step; the character copies it onto its physical joint.
class RigJoint : public Component, public JointTarget {
public:
    void describe(FieldVisitor& visitor) override;

    Quat targetRotation() const override { return _targetRotation; }
    void setTargetRotation(const Quat& rotation) override { _targetRotation = rotation; }

private:
    Quat _targetRotation = identityRotation();
};

}  // namespace engine
