#pragma once

#include "engine/physics/JointSettings.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/JointTarget.h"

#include <memory>

namespace engine {

class RigidBody;

// A ragdoll joint from the RigidBody on its object to `connectedBody`, or to the world when that is
// empty. The joint takes its rest pose from the bodies' poses at the first physics step after it is
// enabled. Target rotation and drives may change at any time. As a JointTarget it takes the pose an
// animation rig copies onto it.
class RagdollJoint : public Component, public JointTarget {
public:
    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    Quat targetRotation() const override { return settings_.targetRotation; }
    void setTargetRotation(const Quat& target) override;
    const JointDrive& xDrive() const { return settings_.xDrive; }
    const JointDrive& yzDrive() const { return settings_.yzDrive; }
    void setXDrive(const JointDrive& drive);
    void setYZDrive(const JointDrive& drive);
    RigidBody* connectedBody() const;
    void setConnectedBody(RigidBody* body);
    const JointSettings& settings() const { return settings_; }
    // Replaces anchor, axes, limits, target and drives; a built joint is made anew from the current poses.
    void setSettings(const JointSettings& settings);
    // The joint's rotation now, comparable with the target; the target while the joint is not built.
    Quat currentRotation() const;

    // For the physics system: builds the joint once both bodies simulate. False while it waits.
    bool build();
    bool built() const { return joint_ && joint_->connected(); }
    // How far apart the joint's anchor on this body and the one on the connected body (or the
    // world) are; 0 while it is not built.
    float anchorGap() const { return built() ? glm::length(joint_->anchorGap()) : 0.0f; }

private:
    Handle<RigidBody> connectedBody_;
    bool connectedSet_ = false;
    JointSettings settings_;
    std::unique_ptr<PhysicsJoint> joint_;
};

}  // namespace engine
