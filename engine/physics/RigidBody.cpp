/*
 * Keeps a scene object and its simulated body in agreement. Moves made in the scene go to the body
 * through syncFromScene(), which acts only when the object's transform revision differs from the
 * recorded one; simulated poses come back through writeToScene(). recordRevision() has to follow
 * such a write, or the body's own result would look like a move from outside. Mass, drag and the
 * flags live in fields as well as in the body, so they can be set while no body exists and
 * onEnable() applies them.
 */
#include "engine/physics/RigidBody.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Does not stop at a nested RigidBody: the colliders below that one are gathered too.
void collectColliders(SceneObject& object, std::vector<Collider*>& out) {
    object.getComponents(out);
    for (std::size_t i = 0; i < object.childCount(); ++i) collectColliders(object.child(i), out);
}

Pose objectPose(const SceneObject& object) { return {object.position(), object.rotation()}; }

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void RigidBody::describe(FieldVisitor& visitor) {
    describeField(visitor, "mass", mass_, limits::kMass);
    describeField(visitor, "isKinematic", isKinematic_);
    describeField(visitor, "drag", drag_, limits::kDamping);
    describeField(visitor, "angularDrag", angularDrag_, limits::kDamping);
    describeField(visitor, "sleepingAllowed", sleepingAllowed_);
}

void RigidBody::onEnable() {
    PhysicsSystem* system = PhysicsSystem::of(world());
    if (!system) {
        log::warn("{}: no physics system in this world; the body does not simulate", sceneObject().path());
        return;
    }
    physics_ = std::make_unique<PhysicsBody>(system->physics(), objectPose(sceneObject()), mass_);
    physics_->setUser(this);
    physics_->setKinematic(isKinematic_);
    physics_->setDamping(drag_, angularDrag_);
    physics_->setSleepingAllowed(sleepingAllowed_);
    // Starts from the body's pose, so that a first movePosition() alone keeps the rotation.
    pendingMove_ = physics_->pose();
    // Counts ancestors: 0 for an object without a parent, 2 for a grandchild of such an object.
    depth_ = 0;
    for (const SceneObject* at = sceneObject().parent(); at; at = at->parent()) ++depth_;
    system->addBody(*this);
    // Comes after physics_ is set, so that physics() already returns the new body while the
    // colliders refresh.
    refreshCollidersBelow();
    // The body was just made from the object's pose, so the present revision holds no move still
    // to be applied.
    recordRevision();
}

void RigidBody::onDisable() {
    if (!physics_) return;
    if (PhysicsSystem* system = PhysicsSystem::of(world())) system->removeBody(*this);
    physics_.reset();
    // Runs once physics_ is null, so that no collider refreshes against the destroyed body.
    refreshCollidersBelow();
}

void RigidBody::refreshCollidersBelow() {
    std::vector<Collider*> colliders;
    collectColliders(sceneObject(), colliders);
    for (Collider* collider : colliders) collider->refreshAttachment();
}

void RigidBody::setMass(float mass) {
    // Zero is refused as well, and both the field and the body keep the old mass.
    if (mass <= 0) {
        log::error("{}: rigid body mass {} is not positive; keeping {}", sceneObject().path(), mass, mass_);
        return;
    }
    mass_ = mass;
    if (physics_) physics_->setMass(mass);
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (physics_) physics_->setKinematic(kinematic);
}

void RigidBody::setDrag(float drag, float angularDrag) {
    drag_ = drag;
    angularDrag_ = angularDrag;
    if (physics_) physics_->setDamping(drag, angularDrag);
}

void RigidBody::setSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (physics_) physics_->setSleepingAllowed(allowed);
}

Vec3 RigidBody::position() const { return physics_ ? physics_->pose().position : sceneObject().position(); }

Quat RigidBody::rotation() const { return physics_ ? physics_->pose().rotation : sceneObject().rotation(); }

Vec3 RigidBody::velocity() const { return physics_ ? physics_->velocity() : Vec3(0); }

void RigidBody::setVelocity(const Vec3& velocity) {
    if (physics_) physics_->setVelocity(velocity);
}

Vec3 RigidBody::angularVelocity() const { return physics_ ? physics_->angularVelocity() : Vec3(0); }

void RigidBody::setAngularVelocity(const Vec3& angularVelocity) {
    if (physics_) physics_->setAngularVelocity(angularVelocity);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (physics_) physics_->addForce(force, mode);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (physics_) physics_->addTorque(torque, mode);
}

// Shares pendingMove_ with moveRotation(), so that the two calls add up before a step:
// movePosition((1, 0, 0)) followed by moveRotation(q) sends the body to (1, 0, 0) turned by q,
// where separate targets would lose the first half.
void RigidBody::movePosition(const Vec3& position) {
    if (!physics_) return;
    pendingMove_.position = position;
    physics_->moveKinematic(pendingMove_);
}

void RigidBody::moveRotation(const Quat& rotation) {
    if (!physics_) return;
    pendingMove_.rotation = rotation;
    physics_->moveKinematic(pendingMove_);
}

Vec3 RigidBody::worldCenterOfMass() const {
    return physics_ ? physics_->worldCenterOfMass() : sceneObject().position();
}

bool RigidBody::isSleeping() const { return physics_ && physics_->isSleeping(); }

void RigidBody::wakeUp() {
    if (physics_) physics_->wakeUp();
}

void RigidBody::syncFromScene() {
    // The revision is only compared here, not recorded: until recordRevision() runs, another call
    // applies the object's pose again.
    if (!physics_ || sceneObject().transformRevision() == seenRevision_) return;
    // A kinematic body with joints follows its object through the step, so the parts jointed to
    // it come along (a tween that carries a ragdoll's hips); any other body jumps there.
    if (physics_->isKinematic() && physics_->hasJoints())
        physics_->moveKinematic(objectPose(sceneObject()));
    else
        physics_->teleport(objectPose(sceneObject()));
    pendingMove_ = physics_->pose();
}

bool RigidBody::holdIfNotFinite() {
    // A body that slept through the step was not integrated: it is as it was.
    if (!physics_ || physics_->restedInLastStep()) return false;
    const Pose pose = physics_->pose();
    // Speeds are checked along with the pose, because a bad speed would spoil the pose in the next
    // step. One infinite or NaN component is enough to fail.
    const bool finite = isFinite(pose.position) && isFinite(pose.rotation) && isFinite(physics_->velocity()) &&
                        isFinite(physics_->angularVelocity());
    if (finite) return false;
    // Back to the last pose that was a number, and held there: NaN must not reach the joints, the
    // camera or the report.
    if (!frozen_) {
        log::error("{}: the rigid body's state is not a number; it is put back at its last pose and frozen",
                   sceneObject().path());
    }
    frozen_ = true;
    // The object still holds the pose from before this step only while writeToScene() has not run,
    // so this check must come first.
    physics_->teleport(objectPose(sceneObject()));
    physics_->setVelocity(Vec3(0));
    physics_->setAngularVelocity(Vec3(0));
    // Set on the body directly: isKinematic_ keeps the configured value.
    physics_->setKinematic(true);
    pendingMove_ = physics_->pose();
    return true;
}

// A body that rested through the step has nothing new to write, so its object's transform is left
// alone.
void RigidBody::writeToScene() {
    if (!physics_ || physics_->restedInLastStep()) return;
    const Pose pose = physics_->pose();
    sceneObject().setPositionAndRotation(pose.position, pose.rotation);
    // Later partial moves start from the simulated pose: movePosition() then keeps the rotation
    // the step produced, not an older one.
    pendingMove_ = pose;
}

void RigidBody::recordRevision() { seenRevision_ = sceneObject().transformRevision(); }

void RigidBody::showInterpolated(float alpha) {
    if (!physics_) return;
    // A sleeping body does not move: draw it where it rests once, then leave it.
    const bool resting = physics_->restedInLastStep();
    // On the first call at rest shownAtRest_ is still false, so the final pose is drawn; the next
    // calls return here. Once the body moves, the flag is cleared and the next rest is drawn once
    // again.
    if (resting && shownAtRest_) return;
    shownAtRest_ = resting;
    const Pose pose = resting ? physics_->pose() : physics_->interpolatedPose(alpha);
    // The render pose is rotation and place only: the object's scale comes on top when it is drawn.
    sceneObject().setRenderPose(glm::translate(Mat4(1), pose.position) * glm::mat4_cast(pose.rotation));
}

}  // namespace engine
