#include "app/PhysicsWatch.h"

#include "engine/log/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t kLoggedPerKind = 5;

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const engine::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void PhysicsWatch::report(std::uint64_t& count, const std::string& what) {
    if (++count <= kLoggedPerKind)
        engine::log::error("physics check at {:.2f} s: {}", engine::Time::nowPrecise(), what);
}

void PhysicsWatch::lateFrame() {
    std::erase_if(joints_, [](const WatchedJoint& watched) { return !watched.joint; });
    std::vector<engine::RigidBody*> bodies;
    std::vector<engine::RagdollJoint*> joints;
    world_.forEachObject([&](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        bodies.clear();
        object.getComponents(bodies);
        for (const engine::RigidBody* body : bodies) {
            const engine::Vec3 position = body->position();
            if (!finite(position) || !finite(body->rotation())) {
                report(notANumber_, "the pose of '" + object.path() + "' is not a number");
            } else if (position.y < kFloorY) {
                report(belowFloor_,
                       "'" + object.path() + "' fell below the floor (y " + std::to_string(position.y) + ")");
            }
        }
        joints.clear();
        object.getComponents(joints);
        for (engine::RagdollJoint* joint : joints) checkJoint(*joint);
    });
}

// The joint's anchor in the connected body's frame is taken when the watch first sees it built;
// from then on both anchors must stay together.
void PhysicsWatch::checkJoint(engine::RagdollJoint& joint) {
    const engine::RigidBody* connected = joint.connectedBody();
    const auto* body = joint.sceneObject().getComponent<engine::RigidBody>();
    if (!joint.enabled() || !joint.built() || !connected || !body) return;
    const engine::Vec3 anchor = body->position() + body->rotation() * joint.settings().anchor;
    auto watched =
        std::find_if(joints_.begin(), joints_.end(), [&](const WatchedJoint& w) { return w.joint.get() == &joint; });
    if (watched == joints_.end()) {
        const engine::Vec3 local = glm::inverse(connected->rotation()) * (anchor - connected->position());
        joints_.push_back({engine::Handle<engine::RagdollJoint>(&joint), local});
        return;
    }
    const engine::Vec3 other = connected->position() + connected->rotation() * watched->anchorOnConnected;
    const float separation = glm::length(anchor - other);
    if (!std::isfinite(separation)) return;  // the pose check reports it
    largestSeparation_ = std::max(largestSeparation_, separation);
    if (separation > kMaxJointSeparation) {
        report(separated_, "the joint of '" + joint.sceneObject().path() + "' is " + std::to_string(separation * 100) +
                               " cm apart");
    }
}
