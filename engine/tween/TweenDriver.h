#pragma once

namespace engine {

class Object;

// What a tween changes on its target: it reads the start value when the tween's delay is over and
// writes the value for an eased progress (0 at the start, exactly 1 at the end; back and elastic
// curves go beyond in between). The target is live whenever the system calls a driver.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void begin(Object& target) = 0;
    virtual void apply(Object& target, float progress) = 0;
};

}  // namespace engine
