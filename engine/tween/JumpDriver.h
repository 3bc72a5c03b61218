#pragma once

#include "engine/math/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Moves a scene object in world space along the straight line to `end` while it hops `jumps`
// times: each hop is a parabola that rises `height` above the line at its middle and comes back
// down to it. The eased progress drives both parts, so a linear ease gives even hops.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(const Vec3& end, float height, int jumps) : end_(end), height_(height), jumps_(jumps) {}

    void begin(Object& target) override;
    void apply(Object& target, float progress) override;

private:
    // Height above the line at `progress` (0 at the start, the end and between hops).
    float arcHeight(float progress) const;

    Vec3 start_{0};
    Vec3 end_;
    float height_;
    int jumps_;
};

}  // namespace engine
