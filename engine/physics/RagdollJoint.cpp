/*
 * Keeps a joint's settings and turns them into a physics constraint once both bodies are
 * simulating. Enabling the component only registers it with the physics system; build() makes the
 * constraint later and answers false while a body still lacks its physics. The target and drive
 * setters store the value first and then pass it to a live joint, so a value set early is picked
 * up by the build. Replacing the settings as a whole, or the connected body, drops the constraint
 * so that it is built anew.
 */
#include "engine/physics/RagdollJoint.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<const char*, 3> kMotionNames{"Locked", "Limited", "Free"};

// A visitor that declines the record gets neither the fields nor the closing endRecord().
void describeDrive(FieldVisitor& visitor, const char* name, JointDrive& drive) {
    if (!visitor.beginRecord(name)) return;
    describeField(visitor, "spring", drive.spring, limits::kDriveGain);
    describeField(visitor, "damper", drive.damper, limits::kDriveGain);
    describeField(visitor, "maxForce", drive.maxForce, limits::kDriveGain);
    visitor.endRecord();
}

}  // namespace

void RagdollJoint::describe(FieldVisitor& visitor) {
    describeField(visitor, "connectedBody", connectedBody_);
    describeField(visitor, "anchor", settings_.anchor, limits::kPosition);
    describeField(visitor, "axis", settings_.axis);
    describeField(visitor, "secondaryAxis", settings_.secondaryAxis);
    describeField(visitor, "linearFree", settings_.linearFree);
    describeField(visitor, "twistMotion", settings_.twistMotion, kMotionNames);
    describeField(visitor, "swingYMotion", settings_.swingYMotion, kMotionNames);
    describeField(visitor, "swingZMotion", settings_.swingZMotion, kMotionNames);
    describeField(visitor, "lowTwist", settings_.lowTwist);
    describeField(visitor, "highTwist", settings_.highTwist);
    describeField(visitor, "swingY", settings_.swingY);
    describeField(visitor, "swingZ", settings_.swingZ);
    describeField(visitor, "targetRotation", settings_.targetRotation);
    describeDrive(visitor, "xDrive", settings_.xDrive);
    describeDrive(visitor, "yzDrive", settings_.yzDrive);
}

void RagdollJoint::onEnable() {
    // Remembers that a body was named, since build() sees null both for a body that is gone and
    // for a joint to the world.
    connectedSet_ = static_cast<bool>(connectedBody_);
    if (PhysicsSystem* system = PhysicsSystem::of(world())) system->addJoint(*this);
}

void RagdollJoint::onDisable() {
    if (PhysicsSystem* system = PhysicsSystem::of(world())) system->removeJoint(*this);
    joint_.reset();
}

void RagdollJoint::setTargetRotation(const Quat& target) {
    settings_.targetRotation = target;
    if (joint_) joint_->setTargetRotation(target);
}

void RagdollJoint::setXDrive(const JointDrive& drive) {
    settings_.xDrive = drive;
    if (joint_) joint_->setXDrive(drive);
}

void RagdollJoint::setYZDrive(const JointDrive& drive) {
    settings_.yzDrive = drive;
    if (joint_) joint_->setYZDrive(drive);
}

void RagdollJoint::setSettings(const JointSettings& settings) {
    settings_ = settings;
    // Before the build, storing is enough: build() reads settings_ when it makes the joint.
    if (!joint_) return;
    joint_.reset();
    if (PhysicsSystem* system = PhysicsSystem::of(world())) system->addJoint(*this);
}

RigidBody* RagdollJoint::connectedBody() const { return connectedBody_.get(); }

void RagdollJoint::setConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    connectedSet_ = body != nullptr;
    joint_.reset();
    // A disabled component only stores the new body; onEnable() registers it later.
    if (isActiveAndEnabled()) {
        if (PhysicsSystem* system = PhysicsSystem::of(world())) system->addJoint(*this);
    }
}

Quat RagdollJoint::currentRotation() const { return built() ? joint_->currentRotation() : settings_.targetRotation; }

bool RagdollJoint::build() {
    if (joint_) return true;
    RigidBody* own = sceneObject().getComponent<RigidBody>();
    if (!own || !own->physics()) return false;
    RigidBody* connected = connectedBody_.get();
    if (connectedSet_ && !connected) {
        log::error("{}: the joint's connected body is gone; the joint is not made", sceneObject().path());
        // True here means that there is nothing left to wait for, not that a joint exists. Going
        // on with null would tie the body to the world instead.
        return true;
    }
    if (connected && !connected->physics()) return false;
    joint_ = std::make_unique<PhysicsJoint>(*own->physics(), connected ? connected->physics() : nullptr, settings_);
    return true;
}

}  // namespace engine
