#pragma once

#include "engine/math/Math.h"

#include <array>
#include <cstddef>

namespace game {

// The crossfade of a ragdoll's joint targets when a limb changes what drives it (the animation, a
// pose of a module, another pose): the joint's target eases from where it stood to the new one over
// a short time instead of jumping, because a drive pulled at once toward a far target spins the limb
// so fast that it swings off its joint for a step or two.
class PoseBlend {
public:
    static constexpr std::size_t kJoints = 11;

    // Starts the crossfade of `joint` from the target `from`, to run `share` of its way each step;
    // one already running starts again from it.
    void Start(std::size_t joint, const engine::Quat& from, float share);
    // Moves every running crossfade on by one step.
    void Advance();
    // The target to give `joint` that wants `target` now.
    engine::Quat Apply(std::size_t joint, const engine::Quat& target) const;
    bool Blending(std::size_t joint) const { return _progress[joint] < 1; }
    // Started and moved on by at least one step, not yet done.
    bool UnderWay(std::size_t joint) const { return _progress[joint] > 0 && _progress[joint] < 1; }

private:
    std::array<engine::Quat, kJoints> _from{};
    std::array<float, kJoints> _progress{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<float, kJoints> _share{};
};

}  // namespace game
