/*
 * Wraps one Bullet rigid body and keeps the object's pose apart from Bullet's transform, which
 * sits at the centre of mass. Bullet's shape, mass and flags are derived data: rebuildShape and
 * applyMassAndFlags set them again from the lists and fields kept here. Around a simulation step,
 * beginStep must run before Bullet moves the body and endStep after it; the first saves the old
 * pose and velocity, the second reads the new pose back, and interpolatedPose blends between the
 * two.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bulletmath::toBt;
using bulletmath::toQuat;
using bulletmath::toVec3;

namespace {

// Bullet scales velocity by (1 - b)^step; this b gives 1 / (1 + damping * step) per step.
double bulletDamping(float damping, float step) {
    // Damping 1 at a step of 0.02 gives b = 1 - (1 / 1.02)^50, about 0.628, and (1 - b)^0.02 is 1
    // / 1.02 again.
    return 1.0 - std::pow(1.0 / (1.0 + double(damping) * step), 1.0 / step);
}

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    // The rest keep their order, on which solidAt relies; a value that is not listed changes
    // nothing.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, const Pose& pose, float mass) : world_(world), previousPose_(pose) {
    if (mass <= 0) {
        log::error("rigid body mass {} is not positive; using 1", mass);
        mass = 1;
    }
    mass_ = mass;
    emptyShape_ = std::make_unique<btEmptyShape>();
    // There is no motion state: poses go in and out through the body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, emptyShape_.get(), toBt(unitInertia_ * mass_));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kBodyObject);
    // Bullet counts the body as resting only while its linear speed is under 0.08 and its angular
    // speed under 0.1.
    body_->setSleepingThresholds(0.08f, 0.1f);
    body_->setCenterOfMassTransform(toBt(pose));
    capturePose();
    applyMassAndFlags();
    world_.registerBody(*this);
    // Comes after applyMassAndFlags, because Bullet works out the gravity force and the default
    // collision group from the mass and flags it finds here.
    world_.bullet().addRigidBody(body_.get());
}

PhysicsBody::~PhysicsBody() {
    // Walks copies of both lists, as a joint or collider that takes itself out during the call
    // would upset a loop over the list itself.
    for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(joints_)) joint->bodyDestroyed();
    // Colliders left behind stay where they are, as static colliders.
    for (PhysicsCollider* collider : std::vector<PhysicsCollider*>(colliders_)) collider->detachFromBody();
    // Must follow the detaching above: removeSolid puts the body back into the world through
    // refreshShape.
    world_.bullet().removeRigidBody(body_.get());
    world_.unregisterBody(*this);
}

PhysicsBody* PhysicsBody::fromBullet(const btCollisionObject* object) {
    // The tag is tested before the cast, since a collider's object keeps a different type in the
    // same user pointer.
    if (!object || object->getUserIndex() != kBodyObject) return nullptr;
    return static_cast<PhysicsBody*>(object->getUserPointer());
}

void PhysicsBody::capturePose() {
    const btTransform& t = body_->getWorldTransform();
    const Quat rotation = toQuat(t.getRotation());
    // Undoes centerOfMassTransform: with the centre of mass at (0, 1, 0) and no rotation, a Bullet
    // origin at height 5 means an object at height 4.
    pose_ = {toVec3(t.getOrigin()) - rotation * centerOfMass_, rotation};
}

// An alpha of 0 gives the pose before the last step, 1 the current one.
Pose PhysicsBody::interpolatedPose(float alpha) const {
    return {lerp(previousPose_.position, pose_.position, alpha), slerp(previousPose_.rotation, pose_.rotation, alpha)};
}

void PhysicsBody::teleport(const Pose& pose) {
    kinematicMovePending_ = false;
    body_->setCenterOfMassTransform(centerOfMassTransform(pose));
    capturePose();
    // Both ends of the interpolation are now the same, so the object is not drawn sliding across
    // the jump.
    previousPose_ = pose_;
    restedInLastStep_ = false;
    // Out of the world and back: its pairs start afresh, and no contact from where it stood pushes
    // it where it lands.
    refreshShape();
    wakeUp();
}

void PhysicsBody::moveKinematic(const Pose& pose) {
    if (!kinematic_) {
        teleport(pose);
        return;
    }
    // With joints only the target is stored, and beginStep hands it to the world; of several moves
    // between two steps the last one counts.
    if (hasJoints()) {
        pose_ = {pose.position, glm::normalize(pose.rotation)};
        kinematicMovePending_ = true;
    } else {
        // Bullet turns the distance from the last step into the body's velocity at the next step.
        body_->setWorldTransform(centerOfMassTransform(pose));
        capturePose();
    }
    world_.markMoved();
}

btTransform PhysicsBody::centerOfMassTransform(const Pose& pose) const {
    return toBt(pose) * btTransform(btQuaternion::getIdentity(), toBt(centerOfMass_));
}

void PhysicsBody::setMass(float mass) {
    if (mass <= 0) {
        log::error("rigid body mass {} is not positive; keeping {}", mass, mass_);
        return;
    }
    mass_ = mass;
    applyMassAndFlags();
}

// Bullet derives a kinematic body's velocity from the distance between its interpolation transform
// and its world transform. They are made equal here so that the switch itself does not count as
// motion.
void PhysicsBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    // A move that has not happened yet lands at once.
    if (kinematicMovePending_) teleport(pose_);
    kinematic_ = kinematic;
    // The broadphase decides pairs by kinematic or dynamic: take the body out and put it back.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    reinsert();
}

Vec3 PhysicsBody::velocity() const { return toVec3(body_->getLinearVelocity()); }

void PhysicsBody::setVelocity(const Vec3& velocity) {
    // A kinematic body's velocity follows from its moves, so a value given here is dropped.
    if (kinematic_) return;
    body_->setLinearVelocity(toBt(velocity));
    wakeUp();
}

Vec3 PhysicsBody::angularVelocity() const { return toVec3(body_->getAngularVelocity()); }

void PhysicsBody::setAngularVelocity(const Vec3& angularVelocity) {
    if (kinematic_) return;
    body_->setAngularVelocity(toBt(angularVelocity));
    wakeUp();
}

// Force and Impulse are divided by the mass, the other two are not. At mass 2 and a step of 0.02,
// a Force of 10 adds 0.1 to the velocity during the next step, while an Acceleration of 10 adds
// 0.2 at once.
void PhysicsBody::addForce(const Vec3& force, ForceMode mode) {
    if (kinematic_) return;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
        case ForceMode::Acceleration:
            body_->setLinearVelocity(body_->getLinearVelocity() + f * world_.stepLength());
            break;
    }
    wakeUp();
}

// Force and Impulse go through the inertia tensor, so the same torque may turn the body faster
// about one axis than another; the other two modes bypass it.
void PhysicsBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (kinematic_) return;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
        case ForceMode::Acceleration:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * world_.stepLength());
            break;
    }
    wakeUp();
}

void PhysicsBody::setDamping(float linear, float angular) {
    if (linear < 0 || angular < 0) {
        log::error("rigid body damping ({}, {}) is negative; using 0 for the negative ones", linear, angular);
    }
    linearDamping_ = std::max(linear, 0.0f);
    angularDamping_ = std::max(angular, 0.0f);
    // Bullet gets the converted values; the fields keep the plain ones, from which
    // applyMassAndFlags converts again.
    body_->setDamping(static_cast<btScalar>(bulletDamping(linearDamping_, world_.stepLength())),
                      static_cast<btScalar>(bulletDamping(angularDamping_, world_.stepLength())));
}

void PhysicsBody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    // This also wakes a sleeping body, as the activation state is forced anew; setMass has the
    // same effect.
    applyMassAndFlags();
}

bool PhysicsBody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

// Also restarts the time at rest, so calling it every step keeps the body awake. A body set to
// DISABLE_DEACTIVATION keeps that state.
void PhysicsBody::wakeUp() { body_->activate(true); }

Vec3 PhysicsBody::worldCenterOfMass() const { return toVec3(body_->getCenterOfMassPosition()); }

// Child indices match positions in solids_ because refreshCompound adds the children in that
// order. An index outside the list, such as -1, gives null.
PhysicsCollider* PhysicsBody::solidAt(int childIndex) const {
    if (childIndex < 0 || childIndex >= static_cast<int>(solids_.size())) return nullptr;
    return solids_[static_cast<std::size_t>(childIndex)];
}

// Being listed here leaves the shape alone; addSolid is what makes a collider count for shape,
// mass centre and inertia.
void PhysicsBody::addCollider(PhysicsCollider& collider) { colliders_.push_back(&collider); }

void PhysicsBody::removeCollider(PhysicsCollider& collider) { eraseValue(colliders_, &collider); }

void PhysicsBody::addSolid(PhysicsCollider& collider) {
    solids_.push_back(&collider);
    refreshShape();
}

void PhysicsBody::removeSolid(PhysicsCollider& collider) {
    eraseValue(solids_, &collider);
    refreshShape();
}

void PhysicsBody::addJoint(PhysicsJoint& joint) {
    joints_.push_back(&joint);
    world_.markJointsChanged();
    // The first joint turns the sweep off, and removing the last one turns it on again.
    refreshSweep();
}

void PhysicsBody::removeJoint(PhysicsJoint& joint) {
    eraseValue(joints_, &joint);
    world_.markJointsChanged();
    refreshSweep();
}

// Climbs from parent to parent and returns whether the top differs from the stored root. A body
// that hangs from nothing is its own root; in a chain of hand, arm and chest, all three get the
// chest.
bool PhysicsBody::refreshJointRoot() {
    const PhysicsBody* root = this;
    // Bounded climb: a loop of joints ends at the body it started from.
    for (std::size_t depth = 0; depth < world_.bodyCount(); ++depth) {
        const PhysicsBody* parent = nullptr;
        for (const PhysicsJoint* joint : root->joints_) {
            if (joint->body() == root && joint->connectedBody()) parent = joint->connectedBody();
        }
        if (!parent || parent == this) break;
        root = parent;
    }
    if (root == jointRoot_) return false;
    jointRoot_ = root;
    return true;
}

void PhysicsBody::beginStep() {
    // A sleeping body stays where it is: record that once, then leave it alone.
    if (isSleeping()) {
        if (restRecorded_) return;
        restRecorded_ = true;
        previousPose_ = pose_;
        velocityBeforeStep_ = Vec3(0);
        return;
    }
    restRecorded_ = false;
    previousPose_ = pose_;
    // Kept because contacts change the velocity during the step, while contact events report the
    // speed before it.
    velocityBeforeStep_ = velocity();
    // Kinematic bodies do get this far: DISABLE_DEACTIVATION keeps them from sleeping.
    if (kinematicMovePending_) {
        world_.addKinematicMove(*body_, centerOfMassTransform(pose_));
        kinematicMovePending_ = false;
    }
}

void PhysicsBody::endStep() {
    // Asleep before and after: Bullet did not move it.
    restedInLastStep_ = restRecorded_ && isSleeping();
    // A body that fell asleep or woke during the step may have moved, so it is read back.
    if (!restedInLastStep_) capturePose();
}

// Shifts both Bullet transforms and pose_ together so that they still agree. The velocity is left
// to the caller, and previousPose_ stays, so interpolation leads to the corrected place.
void PhysicsBody::nudge(const Vec3& offset) {
    btTransform moved = body_->getWorldTransform();
    moved.setOrigin(moved.getOrigin() + toBt(offset));
    body_->setWorldTransform(moved);
    body_->setInterpolationWorldTransform(moved);
    pose_.position += offset;
}

void PhysicsBody::refreshHeard() {
    heard_ = std::any_of(solids_.begin(), solids_.end(), [](const PhysicsCollider* solid) { return solid->heard(); });
}

// Taking the body out drops its broadphase pairs and their contacts, which reshape avoids by
// leaving it in the world.
void PhysicsBody::refreshShape() {
    world_.bullet().removeRigidBody(body_.get());
    rebuildShape();
    world_.bullet().addRigidBody(body_.get());
    afterShapeChange();
}

void PhysicsBody::reshape() {
    const btCollisionShape* before = body_->getCollisionShape();
    rebuildShape();
    // `before` may be a compound that rebuildShape has already freed, so only its address is
    // compared. An equal address means the shape was kept or updated in place.
    world_.refit(*body_, body_->getCollisionShape() == before);
    afterShapeChange();
}

void PhysicsBody::afterShapeChange() {
    world_.markMoved();
    // Bullet measures joint frames from the centre of mass, which may just have moved.
    for (PhysicsJoint* joint : joints_) joint->refreshFrames();
}

void PhysicsBody::rebuildShape() {
    // Read before centerOfMass_ changes: the object has to stay in place while the centre moves
    // within it, so the Bullet transform is set from this pose further down.
    const Pose objectPose = pose();
    double volume = 0;
    btVector3 center(0, 0, 0);
    solidLayers_ = 0;
    for (const PhysicsCollider* solid : solids_) {
        volume += solid->volume();
        // Weighted by volume, as if all solids had one density: volumes 1 and 3 at x = 0 and x = 4
        // put the centre at x = 3. Without solids it stays at the origin.
        center += toBt(solid->localPose().position) * static_cast<btScalar>(solid->volume());
        solidLayers_ |= 1u << solid->layer();
    }
    if (volume > 0) center /= static_cast<btScalar>(volume);
    centerOfMass_ = toVec3(center);

    // Inertia at mass 1 about the centre of mass, in the body's axes (diagonal only).
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const PhysicsCollider* solid : solids_) {
        // The shares add up to 1, which makes the sum the inertia at mass 1; applyMassAndFlags
        // scales it by the real mass.
        const double share = solid->volume() / volume;
        btVector3 own;
        solid->shape().calculateLocalInertia(static_cast<btScalar>(share), own);
        // Bullet gives the inertia in the solid's own axes, so it is rotated into the body's
        // before it is added.
        const btMatrix3x3 rotation(toBt(solid->localPose().rotation));
        const btMatrix3x3 diagonal(own.x(), 0, 0, 0, own.y(), 0, 0, 0, own.z());
        const btVector3 d = toBt(solid->localPose().position) - center;
        // The parallel axis theorem, for a solid whose centre lies `d` away from the common one.
        // In the example of volumes 1 and 3, the offsets are -3 and 1, which adds 0.25 * 9 + 0.75
        // * 1 = 3 about Y and Z and nothing about X.
        const btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                d.dot(d) - d.z() * d.z());
        inertia += rotation * diagonal * rotation.transpose() + shift * static_cast<btScalar>(share);
    }
    refreshHeard();
    // A body that loses its last solid keeps the inertia it had.
    if (!solids_.empty()) {
        unitInertia_ = {float(inertia[0][0]), float(inertia[1][1]), float(inertia[2][2])};
    }

    if (solids_.empty()) {
        body_->setCollisionShape(emptyShape_.get());
        // Freed only after the body points at another shape.
        compound_.reset();
    } else if (solids_.size() == 1 && std::abs(solids_[0]->localPose().rotation.w) > 1 - 1e-7f) {
        // A lone solid without rotation needs no compound, because the centre of mass is its own
        // centre and already covers its offset. The absolute value of w is tested since q and -q
        // are the same rotation.
        body_->setCollisionShape(&solids_[0]->shape());
        compound_.reset();
    } else {
        refreshCompound(center);
        body_->setCollisionShape(compound_.get());
    }
    body_->setCenterOfMassTransform(toBt(objectPose) * btTransform(btQuaternion::getIdentity(), center));
    capturePose();
    refreshSweep();
    // Runs after the sums above, since it multiplies the new unitInertia_ by the mass.
    applyMassAndFlags();
}

void PhysicsBody::refreshCompound(const btVector3& center) {
    const auto childPose = [&center](const PhysicsCollider& solid) {
        // Relative to the centre of mass, where Bullet has the body's origin.
        return btTransform(toBt(solid.localPose().rotation), toBt(solid.localPose().position) - center);
    };
    // The same shapes in the same order: moved or resized children are updated where they are.
    bool sameChildren = compound_ && compound_->getNumChildShapes() == static_cast<int>(solids_.size());
    for (std::size_t i = 0; sameChildren && i < solids_.size(); ++i) {
        sameChildren = compound_->getChildShape(static_cast<int>(i)) == &solids_[i]->shape();
    }
    if (sameChildren) {
        for (std::size_t i = 0; i < solids_.size(); ++i) {
            // The false puts off the bounds, which are then computed once for all children.
            compound_->updateChildTransform(static_cast<int>(i), childPose(*solids_[i]), false);
        }
        compound_->recalculateLocalAabb();
        return;
    }
    // Bullet may still point at the old compound until the new one is set.
    std::unique_ptr<btCompoundShape> replaced = std::move(compound_);
    compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(solids_.size()));
    for (PhysicsCollider* solid : solids_) compound_->addChildShape(childPose(*solid), &solid->shape());
    // Set before `replaced` goes out of scope and deletes the old compound.
    body_->setCollisionShape(compound_.get());
}

// A loose body that moves more than half its thinnest part in one step is swept from where it was
// to where it goes, so that a small fast one cannot pass through a floor or a wall between two
// steps. The parts of a ragdoll are not: their joints hold them, and a clamped limb would pull at them.
void PhysicsBody::refreshSweep() {
    // Zero stands for no solid seen yet. Bounds of 2 x 0.2 x 1 give 0.2, so a sweep starts beyond
    // 0.1 of motion per step, with a sphere of radius 0.08.
    btScalar thinnest = 0;
    for (const PhysicsCollider* solid : solids_) {
        btVector3 low;
        btVector3 high;
        solid->shape().getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        const btScalar least = std::min({size.x(), size.y(), size.z()});
        thinnest = thinnest == 0 ? least : std::min(thinnest, least);
    }
    // A threshold of 0 switches Bullet's sweep off, which is also what a body without solids gets.
    if (!joints_.empty()) thinnest = 0;
    body_->setCcdMotionThreshold(thinnest * btScalar(0.5));
    body_->setCcdSweptSphereRadius(thinnest * btScalar(0.4));
}

void PhysicsBody::reinsert() {
    world_.bullet().removeRigidBody(body_.get());
    // Done while the body is out, since addRigidBody chooses the collision group by the flags.
    applyMassAndFlags();
    world_.bullet().addRigidBody(body_.get());
}

void PhysicsBody::applyMassAndFlags() {
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        // Mass 0 means infinite mass to Bullet: contacts and joints cannot push the body.
        body_->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body_->setMassProps(mass_, toBt(unitInertia_ * mass_));
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->forceActivationState(sleepingAllowed_ ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body_->setDeactivationTime(0);
    }
    // setMassProps marks a massless body static; kinematic bodies are not.
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
    // setMassProps changes only the local inertia; the world tensor must be worked out again from
    // it.
    body_->updateInertiaTensor();
    body_->setDamping(static_cast<btScalar>(bulletDamping(linearDamping_, world_.stepLength())),
                      static_cast<btScalar>(bulletDamping(angularDamping_, world_.stepLength())));
}

}  // namespace engine
