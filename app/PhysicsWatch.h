#pragma once

#include "engine/scene/FrameSystem.h"

#include <array>
#include <set>
#include <string>

namespace engine {
class World;
}

// Watches the simulation for faults a long run must never show (--check-physics): a body whose pose
// is not a number, a body below the floor, and a ragdoll joint whose two anchors are apart. Each
// fault is a logged error naming the body; the first fault of each kind on each body is logged (a
// body that keeps falling would hide every other one), at most 20 bodies of each kind.
class PhysicsWatch final : public engine::FrameSystem {
public:
    static constexpr float kFloorY = -2;
    static constexpr float kMaxJointSeparation = 0.02f;

    explicit PhysicsWatch(engine::World& world) : world_(world) {}

    void lateFrame() override;

private:
    enum class Kind { NotANumber, BelowFloor, JointApart };

    void report(Kind kind, const std::string& path, const std::string& what);

    engine::World& world_;
    std::array<std::set<std::string>, 3> reported_;  // the paths logged, by kind
};
