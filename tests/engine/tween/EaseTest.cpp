#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

// Values at the middle worked out by hand from the curves' definitions.
const std::vector<EaseCase> kMiddles = {
    {Ease::Linear, 0.5f},          {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InQuart, 0.0625f},      {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.13397460f},
    {Ease::OutCirc, 0.86602540f},  {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::OutElastic, 1.015625f}, {Ease::InElastic, -0.015625f}, {Ease::OutBounce, 0.765625f},
    {Ease::InBounce, 0.234375f},   {Ease::InOutBack, 0.5f},       {Ease::InOutElastic, 0.5f},
};

const Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(EaseTest, CurvesAtStartMiddleAndEnd) {
    for (const EaseCase& c : kMiddles) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(applyEase(c.ease, 0), 0.f);
        EXPECT_NEAR(applyEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(applyEase(c.ease, 1), 1.f);
    }
}

TEST(EaseTest, EveryCurveEndsExactlyAndClampsItsInput) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(applyEase(ease, 0), 0.f);
        EXPECT_EQ(applyEase(ease, 1), 1.f);
        EXPECT_EQ(applyEase(ease, -0.5f), 0.f);
        EXPECT_EQ(applyEase(ease, 1.5f), 1.f);
    }
}

// Each family's in, out and in-out are one curve mirrored: out(t) = 1 - in(1 - t), and in-out
// is in over the first half and out over the second, each squeezed into half the time. The
// standard back and elastic in-outs are the exception: they overshoot more and swing slower.
TEST(EaseTest, InOutAndInOutAreMirrorsOfOneCurve) {
    for (std::size_t family = 0; family < 10; ++family) {
        const Ease in = kAll[1 + 3 * family];
        const Ease out = kAll[2 + 3 * family];
        const Ease inOut = kAll[3 + 3 * family];
        SCOPED_TRACE(static_cast<int>(in));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(applyEase(out, t), 1 - applyEase(in, 1 - t), 1e-5f);
            if (in == Ease::InBack || in == Ease::InElastic) continue;
            const float expected = t < 0.5f ? applyEase(in, 2 * t) / 2 : 0.5f + applyEase(out, 2 * t - 1) / 2;
            EXPECT_NEAR(applyEase(inOut, t), expected, 1e-4f);
        }
    }
}
