#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace engine {

using bulletmath::toVec3;

namespace {

// Points this close count as touching; Bullet keeps points up to 0.02 apart in its manifolds.
constexpr double kTouchDistance = 0.01;

std::uint64_t pairKey(const PhysicsCollider& a, const PhysicsCollider& b) {
    return (std::uint64_t(a.id()) << 32) | b.id();
}

// Something listens to the contacts of this collision object (a body: of one of its solids).
bool heard(const btCollisionObject* object) {
    if (const PhysicsBody* body = PhysicsBody::fromBullet(object)) return body->heard();
    const PhysicsCollider* collider = PhysicsCollider::fromBullet(object, -1);
    return collider && collider->heard();
}

Vec3 velocityOf(const PhysicsCollider& collider) {
    return collider.body() ? collider.body()->velocityBeforeStep() : Vec3(0);
}

}  // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0 || (!heard(manifold->getBody0()) && !heard(manifold->getBody1()))) continue;
        // A manifold holds the points of one pair of collision objects: each collider pair in it
        // keeps its nearest point (the first of equals), which keeps the sort below short.
        const std::size_t manifoldStart = current_.size();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            PhysicsCollider* first = PhysicsCollider::fromBullet(manifold->getBody0(), point.m_index0);
            PhysicsCollider* second = PhysicsCollider::fromBullet(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) continue;
            // Bullet's normal points from body 1 toward body 0.
            Vec3 normal = toVec3(point.m_normalWorldOnB);
            if (first->id() > second->id()) {
                std::swap(first, second);
                normal = -normal;
            }
            const std::uint64_t key = pairKey(*first, *second);
            const double distance = point.getDistance();
            const auto known = std::find_if(current_.begin() + static_cast<std::ptrdiff_t>(manifoldStart),
                                            current_.end(), [key](const Touch& touch) { return touch.key == key; });
            if (known != current_.end() && known->distance <= distance) continue;
            const Vec3 at = toVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5);
            if (known != current_.end()) {
                *known = {key, first, second, at, normal, distance};
            } else {
                current_.push_back({key, first, second, at, normal, distance});
            }
        }
    }
    std::sort(current_.begin(), current_.end(),
              [](const Touch& l, const Touch& r) { return l.key != r.key ? l.key < r.key : l.distance < r.distance; });
    // Sweeps' predictive manifolds are gone by now; should another manifold name the pair, its
    // nearest point still wins.
    current_.erase(
        std::unique(current_.begin(), current_.end(), [](const Touch& l, const Touch& r) { return l.key == r.key; }),
        current_.end());
}

void ContactTracker::update(btDispatcher& dispatcher) {
    collect(dispatcher);
    events_.clear();
    dispatched_ = 0;
    // Both lists are sorted by key: walk them together once per phase.
    auto walk = [this](const std::vector<Touch>& from, const std::vector<Touch>& other, ContactPhase phase,
                       bool wantShared) {
        std::size_t j = 0;
        for (const Touch& touch : from) {
            while (j < other.size() && other[j].key < touch.key) ++j;
            const bool shared = j < other.size() && other[j].key == touch.key;
            if (shared != wantShared) continue;
            if (phase == ContactPhase::Stay && !touch.a->hearsStays() && !touch.b->hearsStays()) continue;
            events_.push_back(makeEvent(phase, touch));
        }
    };
    walk(previous_, current_, ContactPhase::Exit, false);
    walk(current_, previous_, ContactPhase::Enter, false);
    walk(current_, previous_, ContactPhase::Stay, true);
    std::swap(previous_, current_);
}

void ContactTracker::reserve(std::size_t pairs) {
    if (current_.capacity() >= pairs && previous_.capacity() >= pairs) return;
    current_.reserve(2 * pairs);
    previous_.reserve(2 * pairs);
    ended_.reserve(2 * pairs);
    // Exits of the last step's pairs and enters or stays of this step's.
    events_.reserve(4 * pairs);
}

ContactEvent ContactTracker::makeEvent(ContactPhase phase, const Touch& touch) {
    ContactEvent event;
    event.phase = phase;
    event.trigger = touch.a->isTrigger() || touch.b->isTrigger();
    event.a = touch.a;
    event.b = touch.b;
    event.point = touch.point;
    event.normal = touch.normal;
    event.relativeVelocity = velocityOf(*touch.b) - velocityOf(*touch.a);
    return event;
}

void ContactTracker::dispatch(ContactListener* listener) {
    for (dispatched_ = 0; dispatched_ < events_.size(); ++dispatched_) {
        const ContactEvent event = events_[dispatched_];
        if (listener && event.a && event.b) listener->onContact(event);
    }
    events_.clear();
    dispatched_ = 0;
}

void ContactTracker::forget(PhysicsCollider& collider, ContactListener* listener) {
    for (std::size_t i = dispatched_ + 1; i < events_.size(); ++i) {
        if (events_[i].a == &collider || events_[i].b == &collider) events_[i].a = events_[i].b = nullptr;
    }
    // Take the pairs out first: the listener may end other pairs while it hears these exits, and
    // those calls stack their own pairs above this call's part of the list.
    const std::size_t begin = ended_.size();
    std::size_t kept = 0;
    for (const Touch& touch : previous_) {
        if (touch.a == &collider || touch.b == &collider)
            ended_.push_back(touch);
        else
            previous_[kept++] = touch;
    }
    previous_.resize(kept);
    for (std::size_t i = begin; i < ended_.size(); ++i) {
        if (listener) listener->onContact(makeEvent(ContactPhase::Exit, ended_[i]));
    }
    ended_.resize(begin);
}

}  // namespace engine
