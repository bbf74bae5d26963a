/*
 * Checks the easing curves as plain functions from time to progress, with no tween involved. The
 * ends are compared without tolerance, because a finished tween has to land exactly on its goal.
 * The shapes between are pinned by values worked out by hand, by symmetry, and by how far a curve
 * may leave the range from 0 to 1.
 */
#include "Engine/TweenEase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace Engine;

namespace
{
// Kept by hand: a curve added to Ease gets the end and clamp checks only once it is listed here.
constexpr Ease ALL[] = {Ease::Linear,   Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                        Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                        Ease::InBack,   Ease::OutBack,   Ease::InOutBack, Ease::InElastic, Ease::OutElastic,
                        Ease::InBounce, Ease::OutBounce};
} // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsExactlyAtOneAndClampsTime)
{
    for (Ease ease : ALL)
    {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, PolynomialAndSineCurvesAtKnownPoints)
{
    // Worked out by hand from each curve's definition.
    const struct
    {
        Ease Curve;
        float T;
        float Expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    // InOutQuad is 2t² in its first half, so 2 * 0.25² = 0.125, and by symmetry 1 - 0.125 = 0.875
    // at 0.75. OutBounce first touches 1 at t = 1 / 2.75, long before its end.
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.Curve, c.T), c.Expected, 1e-5f) << static_cast<int>(c.Curve) << " at " << c.T;
}

TEST(Ease, InCurvesMirrorOutCurvesAndInOutCurvesAreSymmetric)
{
    const std::pair<Ease, Ease> mirrored[] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                                              {Ease::InCubic, Ease::OutCubic},     {Ease::InBack, Ease::OutBack},
                                              {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    const Ease symmetric[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack};
    // The ends are left out, as they are checked exactly above. At t = 0.25 InQuad gives 0.0625
    // and OutQuad at 0.75 gives 0.9375, which is 1 - 0.0625.
    for (int i = 1; i < 20; ++i)
    {
        const float t = static_cast<float>(i) / 20.0f;
        for (const auto& [in, out] : mirrored)
            EXPECT_NEAR(EaseValue(in, t), 1.0f - EaseValue(out, 1.0f - t), 1e-4f)
                << static_cast<int>(in) << " at " << t;
        for (Ease ease : symmetric)
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1.0f - t), 1.0f, 1e-4f)
                << static_cast<int>(ease) << " at " << t;
    }
}

TEST(Ease, BackAndElasticOvershootWhileBounceStaysInside)
{
    float outBackMax = 0.0f, inBackMin = 0.0f, outElasticMax = 0.0f, bounceMin = 1.0f, bounceMax = 0.0f;
    // A thousand steps bring the sampled extremes of the back curves well within the 0.01 allowed
    // below.
    for (int i = 0; i <= 1000; ++i)
    {
        const float t = static_cast<float>(i) / 1000.0f;
        outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, EaseValue(Ease::OutElastic, t));
        bounceMin = std::min(bounceMin, EaseValue(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, EaseValue(Ease::OutBounce, t));
    }
    // The usual back curve overshoots by about 10%.
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f);
    EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
    EXPECT_GT(outElasticMax, 1.2f);
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
}
