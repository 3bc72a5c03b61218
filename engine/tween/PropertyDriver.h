#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/Interpolate.h"
#include "engine/tween/TweenDriver.h"

#include <functional>
#include <utility>

namespace engine {

// Tweens one value of a target of class T through a getter and a setter (member function pointers
// or callables taking T&). The start value is read when the tween begins, so a tween that waits in a
// delay or in a sequence starts from whatever the value is by then.
template <class T, class V, class Get, class Set>
class PropertyDriver final : public TweenDriver {
public:
    PropertyDriver(Get get, Set set, V end) : get_(std::move(get)), set_(std::move(set)), end_(std::move(end)) {}

    void begin(Object& target) override { start_ = std::invoke(get_, static_cast<T&>(target)); }

    void apply(Object& target, float progress) override {
        T& typed = static_cast<T&>(target);
        if (progress == 1) {
            std::invoke(set_, typed, end_);
        } else if (progress == 0) {
            std::invoke(set_, typed, start_);
        } else {
            std::invoke(set_, typed, interpolate(start_, end_, progress));
        }
    }

private:
    Get get_;
    Set set_;
    V start_{};
    V end_;
};

}  // namespace engine
