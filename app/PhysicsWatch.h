#pragma once

#include "engine/scene/FrameSystem.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace engine {
class World;
}

// Watches the simulation for faults a long run must never show (--check-physics): a body whose pose
// is not a number, a body below the floor, and a ragdoll joint whose two anchors are apart. Each
// fault is a logged error naming the body; the first fault of each kind on each body is logged (a
// body that keeps falling would hide every other one), at most 20 bodies of each kind. It also keeps
// each joint's widest gap, with the moment it was seen, for the summary at the end of the run.
class PhysicsWatch final : public engine::FrameSystem {
public:
    static constexpr float kFloorY = -2;
    static constexpr float kMaxJointSeparation = 0.02f;

    explicit PhysicsWatch(engine::World& world) : world_(world) {}

    void lateFrame() override;
    // Logs the joints whose widest gap over the run was largest, widest first, then how many joints
    // came apart in how many frames.
    void logWidestGaps() const;

private:
    enum class Kind { NotANumber, BelowFloor, JointApart };

    void report(Kind kind, const std::string& path, const std::string& what);

    struct Widest {
        float gap = 0;
        double time = 0;
    };

    engine::World& world_;
    std::map<std::string, Widest> widest_;           // by the joint's object path
    std::array<std::set<std::string>, 3> reported_;  // the paths logged, by kind
    long framesApart_ = 0;                           // with some joint over kMaxJointSeparation
};
