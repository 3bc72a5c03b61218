/*
 * Joins a body to a parent body, or to the world, with two Bullet constraints: one holds the
 * anchors together and limits the turning, the other drives the body toward a target rotation. The
 * constructor derives the parent's side of the joint from the poses at that moment, so both bodies
 * must already stand in the rest pose. build() then puts the constraints into the world, and the
 * setters change the settings and wake the body. Once a body goes, both pointers are null and the
 * remaining calls only touch or read the stored settings.
 */
#include "engine/physics/PhysicsJoint.h"

#include "engine/log/Log.h"
#include "engine/physics/AngularDriveConstraint.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointLimitsConstraint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bulletmath::toBt;
using bulletmath::toQuat;

namespace {

// Gives the rotation that takes joint axes to body axes: x along the axis, z square to both
// inputs, y completing the frame. The secondary axis therefore need not be perpendicular: (1,0,0)
// with (1,1,0) gives the same frame as with (0,1,0).
Quat jointFrame(const Vec3& axis, const Vec3& secondaryAxis) {
    const float axisLength = glm::length(axis);
    const Vec3 z = glm::cross(axis, secondaryAxis);
    // The cross product grows with the axis length, so its threshold is scaled by it; parallel
    // inputs or a zero vector would otherwise lead to a division by zero.
    if (axisLength < 1e-6f || glm::length(z) < 1e-6f * axisLength) {
        log::error("joint axis ({}, {}, {}) and secondary axis ({}, {}, {}) do not span a frame; using the body's axes",
                   axis.x, axis.y, axis.z, secondaryAxis.x, secondaryAxis.y, secondaryAxis.z);
        return identityRotation();
    }
    const Vec3 x = axis / axisLength;
    const Vec3 zn = glm::normalize(z);
    const Vec3 y = glm::cross(zn, x);
    return glm::normalize(glm::quat_cast(Mat3(x, y, zn)));
}

void setAngularLimit(JointLimitsConstraint& c, int axis, JointMotion motion, float lowDegrees, float highDegrees) {
    switch (motion) {
        case JointMotion::Locked: c.setLimit(axis, 0, 0); break;
        // A lower limit above the upper one marks the axis as free, the same convention as
        // Bullet's six-axis constraints.
        case JointMotion::Free: c.setLimit(axis, 1, -1); break;
        case JointMotion::Limited:
            // Sorting matters because a swapped pair would read as a free axis: 20 and -70 degrees
            // become -1.222 and 0.349 radians.
            c.setLimit(axis, glm::radians(std::min(lowDegrees, highDegrees)),
                       glm::radians(std::max(lowDegrees, highDegrees)));
            break;
    }
}

}  // namespace

PhysicsJoint::PhysicsJoint(PhysicsBody& body, PhysicsBody* connected, const JointSettings& settings)
    : body_(&body), connected_(connected), settings_(settings) {
    if (connected_ == &body) {
        log::error("a joint cannot connect a body to itself; it holds the body to the world");
        connected_ = nullptr;
    }
    settings_.swingY = std::clamp(settings_.swingY, 0.0f, 89.0f);
    settings_.swingZ = std::clamp(settings_.swingZ, 0.0f, 180.0f);
    frameA_ = jointFrame(settings_.axis, settings_.secondaryAxis);
    const Pose a = body.pose();
    const Pose b = connected_ ? connected_->pose() : Pose{};
    const Quat inverseB = glm::inverse(b.rotation);
    // Chosen so that b.rotation * frameB_ equals a.rotation * frameA_ now, which makes
    // currentRotation() the identity in the rest pose.
    frameB_ = glm::normalize(inverseB * a.rotation * frameA_);
    // The body's anchor as the parent sees it: a body at height 2 with its anchor 0.5 below, over
    // an unturned parent at height 1, gives 0.5 above the parent's origin.
    anchorB_ = inverseB * (a.position + a.rotation * settings_.anchor - b.position);
    build();
}

PhysicsJoint::~PhysicsJoint() { bodyDestroyed(); }

void PhysicsJoint::build() {
    btRigidBody& a = body_->bullet();
    btRigidBody& b = connected_ ? connected_->bullet() : btTypedConstraint::getFixedBody();
    // Bullet places a rigid body's origin at its centre of mass, so both anchors are shifted by
    // it. refreshFrames() must keep to the same formula.
    const btTransform inA(toBt(frameA_), toBt(settings_.anchor - body_->localCenterOfMass()));
    const Vec3 comB = connected_ ? connected_->localCenterOfMass() : Vec3(0);
    const btTransform inB(toBt(frameB_), toBt(anchorB_ - comB));
    const PhysicsSettings& solver = body_->world().settings();
    limits_ = std::make_unique<JointLimitsConstraint>(a, b, inA, inB, 1 / solver.stepLength, solver.jointStopMargin);
    for (int axis = 0; axis < 3; ++axis) {
        if (settings_.linearFree) {
            limits_->setLimit(axis, 1, -1);
        } else {
            limits_->setLimit(axis, 0, 0);
            limits_->setParam(BT_CONSTRAINT_STOP_ERP, solver.jointLinearStopErp, axis);
        }
    }
    limits_->setOverrideNumSolverIterations(std::max(solver.jointLimitIterations, solver.solverIterations));
    setAngularLimit(*limits_, 3, settings_.twistMotion, settings_.lowTwist, settings_.highTwist);
    setAngularLimit(*limits_, 4, settings_.swingYMotion, -settings_.swingY, settings_.swingY);
    setAngularLimit(*limits_, 5, settings_.swingZMotion, -settings_.swingZ, settings_.swingZ);
    drive_ = std::make_unique<AngularDriveConstraint>(a, b, toBt(frameA_), toBt(frameB_));
    drive_->setTarget(toBt(settings_.targetRotation));
    drive_->setDrives(settings_.xDrive, settings_.yzDrive);
    limits_->setDrive(drive_.get());

    btDiscreteDynamicsWorld& world = body_->world().bullet();
    // The flag turns off collisions between the linked bodies. It is passed once, with the limits,
    // and not for a joint to the world, whose fixed body is shared.
    world.addConstraint(limits_.get(), connected_ != nullptr);
    world.addConstraint(drive_.get(), false);
    body_->addJoint(*this);
    if (connected_) connected_->addJoint(*this);
    body_->wakeUp();
}

// The Bullet world keeps plain pointers, so the constraints leave it before they are freed. Both
// bodies must still be alive here.
void PhysicsJoint::tearDown() {
    btDiscreteDynamicsWorld& world = body_->world().bullet();
    world.removeConstraint(drive_.get());
    world.removeConstraint(limits_.get());
    drive_.reset();
    limits_.reset();
    body_->removeJoint(*this);
    if (connected_) connected_->removeJoint(*this);
}

// Runs for the first body that goes and again from the destructor; the null check makes the later
// call do nothing. The survivors are woken because a sleeping part would stay where the joint had
// held it.
void PhysicsJoint::bodyDestroyed() {
    if (!body_) return;
    tearDown();
    body_->wakeUp();
    if (connected_) connected_->wakeUp();
    body_ = nullptr;
    connected_ = nullptr;
}

void PhysicsJoint::refreshFrames() {
    if (!body_) return;
    const btTransform inA(toBt(frameA_), toBt(settings_.anchor - body_->localCenterOfMass()));
    const Vec3 comB = connected_ ? connected_->localCenterOfMass() : Vec3(0);
    const btTransform inB(toBt(frameB_), toBt(anchorB_ - comB));
    limits_->setFrames(inA, inB);
}

void PhysicsJoint::setTargetRotation(const Quat& target) {
    // Stored even when the bodies are gone, so targetRotation() still answers with the last value
    // set.
    settings_.targetRotation = glm::normalize(target);
    if (!body_) return;
    drive_->setTarget(toBt(settings_.targetRotation));
    body_->wakeUp();
}

void PhysicsJoint::setXDrive(const JointDrive& drive) {
    settings_.xDrive = drive;
    if (!body_) return;
    drive_->setDrives(settings_.xDrive, settings_.yzDrive);
    body_->wakeUp();
}

void PhysicsJoint::setYZDrive(const JointDrive& drive) {
    settings_.yzDrive = drive;
    if (!body_) return;
    drive_->setDrives(settings_.xDrive, settings_.yzDrive);
    body_->wakeUp();
}

Vec3 PhysicsJoint::anchorGap() const {
    if (!body_ || settings_.linearFree) return Vec3(0);
    const Pose& a = body_->pose();
    const Pose b = connected_ ? connected_->pose() : Pose{};
    return a.position + a.rotation * settings_.anchor - (b.position + b.rotation * anchorB_);
}

Quat PhysicsJoint::currentRotation() const {
    if (!body_) return settings_.targetRotation;
    const Quat a = body_->pose().rotation;
    const Quat b = connected_ ? connected_->pose().rotation : identityRotation();
    // The body's joint frame seen from the parent's: a body turned 30 degrees about the joint's x
    // axis since the rest pose yields just that turn, however the parent has moved.
    return glm::normalize(glm::inverse(b * frameB_) * a * frameA_);
}

}  // namespace engine
