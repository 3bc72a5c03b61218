#pragma once

#include "engine/physics/JointSettings.h"

#include <memory>

namespace engine {

class AngularDriveConstraint;
class JointLimitsConstraint;
class PhysicsBody;

// A ragdoll joint between a body and its parent body, or the world when there is none. The rest
// pose is the bodies' relative pose when the joint is made; the target rotation is the rotation
// of the body's joint frame relative to that rest pose, in joint axes. The drives pull toward it
// inside the constraint solver. Parts joined this way do not collide with each other.
class PhysicsJoint {
public:
    PhysicsJoint(PhysicsBody& body, PhysicsBody* connected, const JointSettings& settings);
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    void setTargetRotation(const Quat& target);
    const Quat& targetRotation() const { return settings_.targetRotation; }
    void setXDrive(const JointDrive& drive);
    void setYZDrive(const JointDrive& drive);
    const JointDrive& xDrive() const { return settings_.xDrive; }
    const JointDrive& yzDrive() const { return settings_.yzDrive; }
    const JointSettings& settings() const { return settings_; }
    // The rotation the joint stands at now, comparable with the target rotation.
    Quat currentRotation() const;
    // False once one of its bodies is gone.
    bool connected() const { return body_ != nullptr; }
    // The body's anchor minus the parent's, in world space: zero while the joint holds, and always
    // for a joint that leaves the body free to move.
    Vec3 anchorGap() const;
    PhysicsBody* body() const { return body_; }
    // The parent body, or null for a joint to the world.
    PhysicsBody* connectedBody() const { return connected_; }

    // For the physics sources.
    void bodyDestroyed();
    void refreshFrames();

private:
    void build();
    void tearDown();

    PhysicsBody* body_;
    PhysicsBody* connected_;
    JointSettings settings_;
    Quat frameA_;  // joint frame in the body's frame
    Quat frameB_;  // joint frame at rest in the parent's frame (the world's without a parent)
    Vec3 anchorB_;
    std::unique_ptr<JointLimitsConstraint> limits_;
    std::unique_ptr<AngularDriveConstraint> drive_;
};

}  // namespace engine
