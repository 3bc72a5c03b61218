/*
 * Turns a curve and a time fraction into eased progress. applyEase answers for both ends itself
 * and passes only values strictly between 0 and 1 to interior, which picks the formula. The in-out
 * polynomial, back and bounce curves join two half-size pieces at 0.5. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i) result *= t;
    return result;
}

// In, out and in-out of the polynomial curves t^n.
float polyIn(float t, int n) { return power(t, n); }
// The in curve turned half a revolution: time runs backwards from the end and the result is taken
// from 1.
float polyOut(float t, int n) { return 1 - power(1 - t, n); }
// Both halves meet at 0.5. With n = 2, t = 0.75 gives 1 - 0.5^2 / 2 = 0.875.
float polyInOut(float t, int n) { return t < 0.5f ? power(2 * t, n) / 2 : 1 - power(2 - 2 * t, n) / 2; }

// Four parabolas of equal steepness, each shifted to its own lowest point. The offsets make
// neighbours meet at 1: at t = 2 / d the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
float bounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 0 this formula gives about -0.0005 rather than 0, so the exact ends depend on applyEase.
float elasticIn(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3)); }

float elasticOut(float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1; }

float elasticInOut(float t) {
    const float wave = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -std::exp2(20 * t - 10) * wave / 2 : std::exp2(-20 * t + 10) * wave / 2 + 1;
}

// The squared term wins early, so the value goes negative first: about -0.088 at t = 0.5.
float backIn(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }

// Equals 1 - backIn(1 - t), written out with u = t - 1, so it passes 1 before settling.
float backOut(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}

float backInOut(float t) {
    if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

float interior(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad: return polyIn(t, 2);
        case Ease::OutQuad: return polyOut(t, 2);
        case Ease::InOutQuad: return polyInOut(t, 2);
        case Ease::InCubic: return polyIn(t, 3);
        case Ease::OutCubic: return polyOut(t, 3);
        case Ease::InOutCubic: return polyInOut(t, 3);
        case Ease::InQuart: return polyIn(t, 4);
        case Ease::OutQuart: return polyOut(t, 4);
        case Ease::InOutQuart: return polyInOut(t, 4);
        case Ease::InQuint: return polyIn(t, 5);
        case Ease::OutQuint: return polyOut(t, 5);
        case Ease::InOutQuint: return polyInOut(t, 5);
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo: return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        // The root needs t within 0..1; beyond that its argument turns negative and the result is
        // NaN.
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack: return backIn(t);
        case Ease::OutBack: return backOut(t);
        case Ease::InOutBack: return backInOut(t);
        case Ease::InElastic: return elasticIn(t);
        case Ease::OutElastic: return elasticOut(t);
        case Ease::InOutElastic: return elasticInOut(t);
        case Ease::InBounce: return 1 - bounceOut(1 - t);
        case Ease::OutBounce: return bounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    }
    // A value outside the enumerators falls through to here and behaves as Linear.
    return t;
}

}  // namespace

// The negated test also sends a NaN t to 0, which t <= 0 would let through.
float applyEase(Ease ease, float t) {
    // The ends are exact, so a finished tween lands precisely on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return interior(ease, t);
}

}  // namespace engine
