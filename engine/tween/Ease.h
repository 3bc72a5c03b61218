#pragma once

namespace engine {

// The standard easing curves. A curve maps the part of a tween's time elapsed (0 to 1) to the part
// of the way covered; back and elastic overshoot in between, every curve starts at 0 and ends at 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's value at `t`; t is clamped to 0..1, and the ends are exactly 0 and 1.
float applyEase(Ease ease, float t);

}  // namespace engine
