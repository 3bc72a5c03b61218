/*
 * Keeps a collider component and its physics counterpart in step. The counterpart is made at the
 * first enabling that finds a physics system, taken out of the simulation on disabling, and freed
 * on destruction. Until it exists, setters only store their values, which onEnable then applies.
 * Afterwards syncFromScene carries over changes of the scene object, using the transform revision
 * to skip objects that have not moved.
 */
#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldLimits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

namespace {

bool hasHearer(const SceneObject& object, bool ofStays) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.component(i);
        const bool hears = ofStays ? component.hearsStays() : component.hearsContacts();
        if (hears && component.isActiveAndEnabled()) return true;
    }
    return false;
}

// Exact comparison is enough here: the same fields and scale give the same numbers again.
bool sameGeometry(const ShapeGeometry& a, const ShapeGeometry& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height;
}

}  // namespace

void Collider::describe(FieldVisitor& visitor) {
    describeField(visitor, "isTrigger", isTrigger_);
    describeField(visitor, "center", center_, limits::kPosition);
    describeField(visitor, "friction", friction_, Limits{0, 1e3f});
    describeField(visitor, "bounciness", bounciness_, Limits{0, 1});
}

Collider* Collider::fromPhysics(const PhysicsCollider* collider) {
    // The counterpart of setUser(this) in onEnable, which stored a Collider pointer.
    return collider ? static_cast<Collider*>(collider->user()) : nullptr;
}

RigidBody* Collider::attachedRigidBody() const { return body_.get(); }

void Collider::onEnable() {
    PhysicsSystem* system = PhysicsSystem::of(world());
    if (!system) {
        log::warn("{}: no physics system in this world; the collider does not take part", sceneObject().path());
        return;
    }
    if (!physics_) {
        physics_ = std::make_unique<PhysicsCollider>(system->physics(), geometry());
        physics_->setUser(this);
        physics_->setEnabled(false);  // enters the world once, below, fully set up
    }
    physics_->setTrigger(isTrigger_);
    physics_->setLayer(sceneObject().layer());
    physics_->setFriction(friction_);
    physics_->setBounciness(bounciness_);
    refreshAttachment();
    physics_->setEnabled(true);
    system->addCollider(*this);
    recordRevision();
}

void Collider::onDisable() {
    // There is no counterpart if no physics system was found on enabling.
    if (!physics_) return;
    physics_->setEnabled(false);
    if (PhysicsSystem* system = PhysicsSystem::of(world())) system->removeCollider(*this);
}

void Collider::onDestroy() { physics_.reset(); }

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    if (physics_) physics_->setTrigger(trigger);
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    if (physics_) physics_->setFriction(friction);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    if (physics_) physics_->setBounciness(bounciness);
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    if (physics_) physics_->setLocalPose(poseOnBody());
}

void Collider::geometryChanged() {
    if (physics_) physics_->setGeometry(geometry());
}

Pose Collider::poseOnBody() const {
    const SceneObject& object = sceneObject();
    // transformPoint already applies the object's scale to the centre, so the pose needs only
    // position and rotation.
    const Pose world{object.transformPoint(center_), object.rotation()};
    RigidBody* body = body_.get();
    if (!body || !body->physics()) return world;
    const SceneObject& bodyObject = body->sceneObject();
    // With an unrotated body at (5, 0, 0), a centre at (5, 1, 0) in the world becomes (0, 1, 0) on
    // the body.
    return Pose{bodyObject.position(), bodyObject.rotation()}.inverse() * world;
}

void Collider::refreshAttachment() {
    if (!physics_) return;
    RigidBody* body = sceneObject().getComponentInParent<RigidBody>();
    // A body without a physics counterpart counts as none, so the collider is placed in world
    // space.
    if (body && !body->physics()) body = nullptr;
    // Must be set before poseOnBody(), which reads body_ to choose the frame.
    body_ = body;
    physics_->attach(body ? body->physics() : nullptr, poseOnBody());
    refreshHearing();
}

void Collider::refreshHearing() {
    // Forces hearers() to gather again, even if neither the body nor the hook revision has
    // changed.
    hearersKnown_ = false;
    if (!physics_) return;
    const RigidBody* body = body_.get();
    const auto heardFor = [&](bool ofStays) {
        return hasHearer(sceneObject(), ofStays) || (body && hasHearer(body->sceneObject(), ofStays));
    };
    physics_->setHeard(heardFor(false));
    physics_->setHearsStays(heardFor(true));
    // Built now, while the level loads, rather than at the collider's first contact in play.
    hearers();
}

const std::vector<Handle<Component>>& Collider::hearers() {
    RigidBody* body = body_.get();
    // The handle can stay the same while the body behind it goes away, so whether it was live is
    // compared too.
    const bool sameBody = hearersBody_.sameTarget(body_) && hearersBodyLive_ == (body != nullptr);
    if (hearersKnown_ && sameBody && hearersRevision_ == world().contactHookRevision()) return hearers_;
    hearersKnown_ = true;
    hearersRevision_ = world().contactHookRevision();
    hearersBody_ = body_;
    hearersBodyLive_ = body != nullptr;
    hearers_.clear();
    hearsStays_ = false;
    const auto gather = [this](const SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.component(i);
            // Unlike hasHearer, this lists disabled components as well, so the list does not
            // depend on what is enabled at the moment.
            if (!component.hearsContacts()) continue;
            hearers_.emplace_back(&component);
            hearsStays_ = hearsStays_ || component.hearsStays();
        }
    };
    gather(sceneObject());
    // A body on the collider's own object was covered by the first pass; a second would list its
    // components twice.
    if (body && &body->sceneObject() != &sceneObject()) gather(body->sceneObject());
    return hearers_;
}

bool Collider::hearsStays() {
    // Brings hearsStays_ up to date, since it is worked out along with the list.
    hearers();
    return hearsStays_;
}

void Collider::syncFromScene() {
    if (!physics_) return;
    const SceneObject& object = sceneObject();
    // Checked before the revision test, so a new layer is carried over even when the object has
    // not moved.
    if (object.layer() != physics_->layer()) physics_->setLayer(object.layer());
    if (object.transformRevision() == seenRevision_) return;
    const ShapeGeometry shape = geometry();
    if (!sameGeometry(shape, physics_->geometry())) physics_->setGeometry(shape);
    const Pose pose = poseOnBody();
    // When object and body move together, the pose on the body changes by rounding at most, and
    // the physics is left alone.
    if (!nearlySame(pose, physics_->localPose())) physics_->setLocalPose(pose);
    seenRevision_ = object.transformRevision();
}

// Marks the current transform as already applied, so the next syncFromScene() skips it unless the
// object moves again.
void Collider::recordRevision() { seenRevision_ = sceneObject().transformRevision(); }

}  // namespace engine
