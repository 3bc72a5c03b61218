/*
 * Corrects jointed parts whose anchors a step has pulled too far apart. rebuild turns the bodies'
 * joints into one list sorted by depth, and apply walks that list after a step, moving the part
 * and trimming its velocity. The list holds plain joint pointers, so it must be rebuilt before the
 * next apply once a joint is destroyed.
 */
#include "engine/physics/JointProjection.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsJoint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {

namespace {

// The body `body` hangs from, or null at a tree's root.
const PhysicsBody* parentOf(const PhysicsBody& body) {
    for (const PhysicsJoint* joint : body.joints()) {
        if (joint->body() == &body && joint->connectedBody()) return joint->connectedBody();
    }
    return nullptr;
}

Vec3 pointVelocity(const PhysicsBody& body, const Vec3& point) {
    return body.velocity() + glm::cross(body.angularVelocity(), point - body.worldCenterOfMass());
}

}  // namespace

void JointProjection::rebuild(std::span<PhysicsBody* const> bodies) {
    entries_.clear();
    for (PhysicsBody* body : bodies) {
        for (PhysicsJoint* joint : body->joints()) {
            // Taken from its own part's list only, so a joint that its parent lists too is entered
            // once.
            if (joint->body() != body || joint->settings().linearFree) continue;
            // Bounded climb: a loop of joints ends after as many bodies as there are.
            int depth = 0;
            for (const PhysicsBody* at = joint->connectedBody(); at && depth < static_cast<int>(bodies.size());
                 at = parentOf(*at)) {
                ++depth;
            }
            entries_.push_back({joint, depth, static_cast<int>(entries_.size())});
        }
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
}

void JointProjection::apply() {
    for (const Entry& entry : entries_) {
        PhysicsBody& part = *entry.joint->body();
        if (part.isKinematic() || part.isSleeping()) continue;
        const Vec3 gap = entry.joint->anchorGap();
        const float length = glm::length(gap);
        if (!(length > maxGap_)) continue;
        const Vec3 along = gap / length;
        // With maxGap_ 0.01 and a gap of 0.03, the part moves 0.02 against the gap.
        const Vec3 back = along * (maxGap_ - length);
        part.nudge(back);
        // The parts' anchors, now maxGap_ apart along the gap; only the speed that opens it goes.
        const Vec3 anchor = part.pose().position + part.pose().rotation * entry.joint->settings().anchor;
        const PhysicsBody* parent = entry.joint->connectedBody();
        Vec3 relative = pointVelocity(part, anchor);
        if (parent) relative -= pointVelocity(*parent, anchor - along * maxGap_);
        const float opening = glm::dot(relative, along);
        // Set on the Bullet body directly: setVelocity would also restart the part's time at rest
        // and keep it from falling asleep.
        if (opening > 0) part.bullet().setLinearVelocity(bulletmath::toBt(part.velocity() - along * opening));
    }
}

}  // namespace engine
