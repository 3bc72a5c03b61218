/*
 * Sets a scene object's position from eased progress; begin must run before apply, because it
 * records the line's start.
 */
#include "engine/tween/JumpDriver.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Interpolate.h"

#include <cmath>

namespace engine {

void JumpDriver::begin(Object& target) { start_ = static_cast<SceneObject&>(target).position(); }

// With 2 jumps, progress 0.25 gives phase 0.5 and full height; whole phases give 0.
float JumpDriver::arcHeight(float progress) const {
    const float phase = progress * static_cast<float>(jumps_);
    const float withinHop = phase - std::floor(phase);
    return height_ * 4 * withinHop * (1 - withinHop);
}

void JumpDriver::apply(Object& target, float progress) {
    Vec3 position = interpolate(start_, end_, progress);
    position += kUp * arcHeight(progress);
    static_cast<SceneObject&>(target).setPosition(position);
}

}  // namespace engine
