#include "character/PoseBlend.h"

#include <algorithm>

namespace game {

void PoseBlend::Start(std::size_t joint, const engine::Quat& from, float share) {
    _from[joint] = from;
    _progress[joint] = share > 0 ? 0.0f : 1.0f;
    _share[joint] = share;
}

void PoseBlend::Advance() {
    for (std::size_t i = 0; i < kJoints; ++i) _progress[i] = std::min(_progress[i] + _share[i], 1.0f);
}

engine::Quat PoseBlend::Apply(std::size_t joint, const engine::Quat& target) const {
    const float t = _progress[joint];
    if (t >= 1) return target;
    // Eased at both ends, so that the limb neither starts nor stops with a jerk.
    return engine::slerp(_from[joint], target, t * t * (3 - 2 * t));
}

}  // namespace game
