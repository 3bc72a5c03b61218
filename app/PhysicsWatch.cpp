/*
 * Checks each active object's bodies and joints once per lateFrame(), sending faults through
 * report(), which limits what is logged, and keeping joint gaps in a map that logWidestGaps()
 * later sorts and prints. The limits on logging do not touch the figures: gaps and frames are
 * still counted when a fault is no longer logged.
 */
#include "app/PhysicsWatch.h"

#include "engine/log/Log.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMostLoggedPerKind = 20;
constexpr std::size_t kWidestGapsLogged = 12;

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool finite(const engine::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

void PhysicsWatch::report(Kind kind, const std::string& path, const std::string& what) {
    // The enum value is the index into the array, so a new kind needs a larger array too.
    std::set<std::string>& reported = reported_[static_cast<std::size_t>(kind)];
    // The size is tested before the insert, so a set stops at 20 paths; insert() then turns away a
    // path already logged.
    if (reported.size() >= kMostLoggedPerKind || !reported.insert(path).second) return;
    engine::log::error("physics check at {:.2f} s: {}", engine::Time::nowPrecise(), what);
}

void PhysicsWatch::lateFrame() {
    // Set by any joint and counted once after the walk, so three joints apart in one frame add one
    // frame.
    bool apart = false;
    std::vector<engine::RigidBody*> bodies;
    std::vector<engine::RagdollJoint*> joints;
    world_.forEachObject([&](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        bodies.clear();
        object.getComponents(bodies);
        for (const engine::RigidBody* body : bodies) {
            const engine::Vec3 position = body->position();
            // Tested before the height: a NaN height compares false with the floor, and minus
            // infinity would pass for a fall.
            if (!finite(position) || !finite(body->rotation())) {
                report(Kind::NotANumber, object.path(), "the pose of '" + object.path() + "' is not a number");
            } else if (position.y < kFloorY) {
                report(Kind::BelowFloor, object.path(),
                       fmt::format("'{}' fell below the floor at ({:.2f}, {:.2f}, {:.2f})", object.path(), position.x,
                                   position.y, position.z));
            }
        }
        joints.clear();
        object.getComponents(joints);
        for (const engine::RagdollJoint* joint : joints) {
            // A disabled joint counts as closed, so it neither widens its record nor counts as
            // apart.
            const float gap = joint->enabled() ? joint->anchorGap() : 0.0f;
            if (gap > 0) {
                // Only a gap above zero makes an entry, which also keeps NaN out of the map.
                // Joints on the same object share one entry.
                Widest& widest = widest_[object.path()];
                // Strictly greater, so the time kept is the first at which the widest gap was
                // seen.
                if (gap > widest.gap) widest = {gap, engine::Time::nowPrecise()};
            }
            // A gap that is not a number comes with a pose that is not one, reported above.
            if (gap > kMaxJointSeparation) {
                apart = true;
                report(Kind::JointApart, object.path(),
                       "the joint of '" + object.path() + "' is " + std::to_string(gap * 100) + " cm apart");
            }
        }
    });
    if (apart) ++framesApart_;
}

void PhysicsWatch::logWidestGaps() const {
    std::vector<std::pair<std::string, Widest>> joints(widest_.begin(), widest_.end());
    std::sort(joints.begin(), joints.end(), [](const auto& a, const auto& b) {
        // Equal gaps fall back to the path, which gives a fixed order.
        return a.second.gap != b.second.gap ? a.second.gap > b.second.gap : a.first < b.first;
    });
    // Counted before the list is cut: with 30 joints over the limit, 12 are listed but the summary
    // still says 30.
    const auto over = std::count_if(joints.begin(), joints.end(),
                                    [](const auto& joint) { return joint.second.gap > kMaxJointSeparation; });
    // The minimum keeps resize() from padding a short list with blank entries.
    joints.resize(std::min(joints.size(), kWidestGapsLogged));
    for (const auto& [path, widest] : joints) {
        engine::log::info("physics check: widest gap of '{}' {:.2f} cm at {:.2f} s", path, widest.gap * 100,
                          widest.time);
    }
    engine::log::info("physics check: {} joints apart by more than {:.0f} cm, in {} frames", over,
                      kMaxJointSeparation * 100, framesApart_);
}
