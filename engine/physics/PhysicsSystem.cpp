/*
 * Connects the components of a scene to the Bullet simulation. Components register themselves in
 * plain pointer lists that own nothing, and physicsStep() walks those lists: scene to physics, one
 * simulation step, physics back to scene, then contact hooks. Hooks come last and may add, remove
 * or destroy components, so the dispatch code works with handles and indices. One shared receiver
 * list serves all dispatches as a stack, each call using only the part above its own start.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

namespace {

// Keeps the order of the remaining entries, which bodies_ relies on, and does nothing when the
// value is absent.
template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Calls one hook the way the World does: a failure is logged and the next receiver goes on.
template <class Call>
void guarded(Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        log::error("{} of {}: {}", hook, component.sceneObject().path(), failure.what());
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world, const PhysicsSettings& settings) : world_(world), physics_(settings) {
    // Asked before provide() replaces the service, since afterwards of() would find this system
    // itself.
    if (of(world)) log::error("the world has a physics system already; the new one takes over");
    world_.provide(this);
    physics_.setContactListener(this);
    world_.addSystem(*this);
}

PhysicsSystem::~PhysicsSystem() {
    world_.removeSystem(*this);
    physics_.setContactListener(nullptr);
    // A newer system may have taken over the service; clearing it then would leave the world
    // without the one in use.
    if (of(world_) == this) world_.provide<PhysicsSystem>(nullptr);
}

PhysicsSystem* PhysicsSystem::of(const World& world) { return world.service<PhysicsSystem>(); }

// The scratch list only grows, so repeated queries stop allocating. The query sees just as many
// slots as the caller has: a scratch of 16 with room for 4 results passes on the first 4, which is
// what keeps toComponents() within bounds.
int PhysicsSystem::overlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                                 std::uint32_t layerMask, bool includeTriggers) {
    queryScratch_.resize(std::max(queryScratch_.size(), results.size()));
    const int n = physics_.overlapSphere(center, radius, std::span(queryScratch_).first(results.size()), layerMask,
                                         includeTriggers);
    return toComponents(std::span(queryScratch_).first(static_cast<std::size_t>(n)), results);
}

int PhysicsSystem::overlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                                  std::uint32_t layerMask, bool includeTriggers) {
    queryScratch_.resize(std::max(queryScratch_.size(), results.size()));
    const int n = physics_.overlapCapsule(point0, point1, radius, std::span(queryScratch_).first(results.size()),
                                          layerMask, includeTriggers);
    return toComponents(std::span(queryScratch_).first(static_cast<std::size_t>(n)), results);
}

int PhysicsSystem::toComponents(std::span<PhysicsCollider*> found, std::span<Collider*> results) {
    for (std::size_t i = 0; i < found.size(); ++i) results[i] = Collider::fromPhysics(found[i]);
    return static_cast<int>(found.size());
}

void PhysicsSystem::physicsStep(float) {
    // A joint whose build() returns false stays and is tried again next step. After an erase the
    // next joint slides into slot i, so the index moves on only when nothing was removed.
    for (std::size_t i = 0; i < pendingJoints_.size();) {
        if (pendingJoints_[i]->build())
            pendingJoints_.erase(pendingJoints_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Looking up who hears contacts is repeated only when the world's revision differs from the
    // one last seen. The start value has all bits set, so the first step differs from any ordinary
    // count.
    if (world_.contactHookRevision() != seenHookRevision_) {
        seenHookRevision_ = world_.contactHookRevision();
        std::size_t largest = 0;
        for (Collider* collider : colliders_) {
            collider->refreshHearing();
            largest = std::max(largest, collider->hearers().size());
        }
        // A hook may end pairs whose exits nest their hearers above its own in the list.
        receivers_.reserve(kNestedDispatches * largest);
    }
    // Indices, not iterators: a collider change may send exits whose hooks add or remove components.
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->syncFromScene();
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->syncFromScene();
    physics_.simulate();
    // Runs over all bodies before any pose is written, so the scene is written only after the
    // check.
    for (RigidBody* body : bodies_) body->holdIfNotFinite();
    for (RigidBody* body : bodies_) body->writeToScene();
    // Taken after all poses are written, so that the system's own writes do not look like moves
    // made by code at the next syncFromScene().
    for (RigidBody* body : bodies_) body->recordRevision();
    for (Collider* collider : colliders_) collider->recordRevision();
    // Comes after the write-back, so hooks see the poses of this step, and after the revisions are
    // recorded, so an object moved by a hook counts as moved by code next time.
    physics_.dispatchContacts();
}

void PhysicsSystem::draw(float interpolation) {
    if (!drawn_) return;
    for (RigidBody* body : bodies_) body->showInterpolated(interpolation);
}

void PhysicsSystem::addBody(RigidBody& body) {
    // Parents first, so that writing a child's pose back comes after its parent moved.
    const auto at = std::upper_bound(bodies_.begin(), bodies_.end(), body.depth(),
                                     [](int depth, const RigidBody* other) { return depth < other->depth(); });
    bodies_.insert(at, &body);
}

void PhysicsSystem::removeBody(RigidBody& body) { eraseValue(bodies_, &body); }

// A second registration is ignored; a duplicate entry would have the collider synced twice each
// step.
void PhysicsSystem::addCollider(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void PhysicsSystem::removeCollider(Collider& collider) { eraseValue(colliders_, &collider); }

// The list holds joints only until they are built, so removeJoint() has nothing to erase for a
// joint that physicsStep() has already finished.
void PhysicsSystem::addJoint(RagdollJoint& joint) {
    if (std::find(pendingJoints_.begin(), pendingJoints_.end(), &joint) == pendingJoints_.end()) {
        pendingJoints_.push_back(&joint);
    }
}

void PhysicsSystem::removeJoint(RagdollJoint& joint) { eraseValue(pendingJoints_, &joint); }

void PhysicsSystem::onContact(const ContactEvent& event) {
    Collider* a = Collider::fromPhysics(event.a);
    Collider* b = Collider::fromPhysics(event.b);
    if (!a || !b) return;
    // Most pairs are heard for their enter alone (a rack hit by a guard): their stays go nowhere.
    if (event.phase == ContactPhase::Stay && !a->hearsStays() && !b->hearsStays()) return;
    // Hooks of the first party may destroy the second, so it is looked up again before its own
    // turn.
    const Handle<Collider> second(b);
    if (event.trigger) {
        notifyTrigger(*a, *b, event.phase);
        if (Collider* still = second.get()) notifyTrigger(*still, *a, event.phase);
        return;
    }
    // Both parties are held by handle before any hook runs, because the second notification needs
    // each of them: one as receiver, the other inside the record. The record is built anew from
    // the other side, so a normal of (0,1,0) arrives there as (0,-1,0), and the relative velocity
    // is reversed too.
    const Handle<Collider> first(a);
    notifyCollision(*a, {b, b->attachedRigidBody(), event.point, event.normal, event.relativeVelocity}, event.phase);
    Collider* stillB = second.get();
    Collider* stillA = first.get();
    if (stillA && stillB) {
        notifyCollision(*stillB,
                        {stillA, stillA->attachedRigidBody(), event.point, -event.normal, -event.relativeVelocity},
                        event.phase);
    }
}

void PhysicsSystem::gatherReceivers(Collider& self) {
    // Only classes that override a contact hook are called: the others' hooks do nothing.
    const std::vector<Handle<Component>>& hearers = self.hearers();
    receivers_.insert(receivers_.end(), hearers.begin(), hearers.end());
}

void PhysicsSystem::notifyTrigger(Collider& self, Collider& other, ContactPhase phase) {
    // Hooks may start a nested dispatch (an exit) that uses the list above this call's part.
    const std::size_t begin = receivers_.size();
    // Appends copies of the handles, so the loop does not depend on the collider's own list while
    // hooks run. If this call owns entries 0 to 2, a nested one starts at 3 and cuts the list back
    // to 3 before it returns, which leaves the loop's end where it was.
    gatherReceivers(self);
    const Handle<Collider> otherHandle(&other);
    for (std::size_t i = begin; i < receivers_.size(); ++i) {
        Component* receiver = receivers_[i].get();
        Collider* party = otherHandle.get();
        // Checked anew for each receiver, since an earlier hook may have destroyed or disabled
        // this one, or destroyed the other collider.
        if (!receiver || !party || !receiver->isActiveAndEnabled()) continue;
        // onContact() lets a stay through when either party wants it, so the single receivers
        // still have to be sorted out here.
        if (phase == ContactPhase::Stay && !receiver->hearsStays()) continue;
        switch (phase) {
            case ContactPhase::Enter:
                guarded(*receiver, "onTriggerEnter", [&] { receiver->onTriggerEnter(*party); });
                break;
            case ContactPhase::Stay:
                guarded(*receiver, "onTriggerStay", [&] { receiver->onTriggerStay(*party); });
                break;
            case ContactPhase::Exit:
                guarded(*receiver, "onTriggerExit", [&] { receiver->onTriggerExit(*party); });
                break;
        }
    }
    receivers_.resize(begin);
}

// Shares the receiver list in the same way as notifyTrigger(). The record is built once by
// onContact() and carries a plain pointer to the other collider, so the handle is tested before
// each hook and the rest are skipped once that collider is gone.
void PhysicsSystem::notifyCollision(Collider& self, const Collision& collision, ContactPhase phase) {
    const std::size_t begin = receivers_.size();
    gatherReceivers(self);
    const Handle<Collider> otherHandle(collision.collider);
    for (std::size_t i = begin; i < receivers_.size(); ++i) {
        Component* receiver = receivers_[i].get();
        if (!receiver || !otherHandle || !receiver->isActiveAndEnabled()) continue;
        if (phase == ContactPhase::Stay && !receiver->hearsStays()) continue;
        switch (phase) {
            case ContactPhase::Enter:
                guarded(*receiver, "onCollisionEnter", [&] { receiver->onCollisionEnter(collision); });
                break;
            case ContactPhase::Stay:
                guarded(*receiver, "onCollisionStay", [&] { receiver->onCollisionStay(collision); });
                break;
            case ContactPhase::Exit:
                guarded(*receiver, "onCollisionExit", [&] { receiver->onCollisionExit(collision); });
                break;
        }
    }
    // Drops just this call's entries; those below belong to a dispatch that is still running.
    receivers_.resize(begin);
}

}  // namespace engine
