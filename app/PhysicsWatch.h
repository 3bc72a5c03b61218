#pragma once

#include "engine/math/Math.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Watches the simulation for faults a long run must never show (--check-physics): a body whose pose
// is not a number, a body below the floor, and a ragdoll joint whose two anchors have drifted apart.
// Each fault is a logged error naming the body; the first few of each kind are logged, all counted.
class PhysicsWatch final : public engine::FrameSystem {
public:
    static constexpr float kFloorY = -2;
    static constexpr float kMaxJointSeparation = 0.02f;

    explicit PhysicsWatch(engine::World& world) : world_(world) {}

    void lateFrame() override;

    std::uint64_t faults() const { return notANumber_ + belowFloor_ + separated_; }
    float largestSeparation() const { return largestSeparation_; }

private:
    struct WatchedJoint {
        engine::Handle<engine::RagdollJoint> joint;
        engine::Vec3 anchorOnConnected{0};
    };

    void report(std::uint64_t& count, const std::string& what);
    void checkJoint(engine::RagdollJoint& joint);

    engine::World& world_;
    std::vector<WatchedJoint> joints_;
    std::uint64_t notANumber_ = 0;
    std::uint64_t belowFloor_ = 0;
    std::uint64_t separated_ = 0;
    float largestSeparation_ = 0;
};
