/*
 * Computes the easing curves as plain functions of progress. EaseValue clamps its input, answers
 * both ends directly and picks the formula for the rest. The Out forms mirror the In forms, and
 * the InOut forms join two halves at 0.5.
 */
#include "Engine/TweenEase.h"

#include "Engine/Mathf.h"

#include <cmath>

namespace Engine
{
namespace
{
// Back curves pull back by about 10% before moving on.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

float OutBounce(float t)
{
    // Four parabolic arcs of falling heights; the first lands exactly at t = 1 / 2.75.
    constexpr float n = 7.5625f;
    // n is d squared, so the first arc reaches exactly 1 at t = 1 / d.
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        // Centres the arc on its lowest point, 0.75. Its ends lie 0.5 / d away, where the square
        // term adds 0.25 and the value is 1 again; the later arcs work alike with smaller dips.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Cube(float v) { return v * v * v; }
} // namespace

float EaseValue(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    // The elastic formulas miss an end slightly: OutElastic would give about 1.0005 at t = 1.
    if (t == 0.0f || t == 1.0f)
        return t;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(Mathf::PI * t));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
        return Cube(t);
    case Ease::OutCubic:
        return 1.0f - Cube(1.0f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(1.0f - t);
    case Ease::InBack:
        return Cube(t) * (BACK + 1.0f) - t * t * BACK;
    case Ease::OutBack:
    {
        // Runs from -1 to 0, which makes this one minus InBack of 1 - t.
        const float u = t - 1.0f;
        return 1.0f + Cube(u) * (BACK + 1.0f) + u * u * BACK;
    }
    case Ease::InOutBack:
    {
        const float u = 2.0f * t;
        if (u < 1.0f)
            return 0.5f * u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT);
        // Runs from -1 to 0 over the second half. At the seam both halves give 0.5, whatever the
        // constant is.
        const float v = u - 2.0f;
        return 0.5f * (v * v * ((BACK_IN_OUT + 1.0f) * v + BACK_IN_OUT) + 2.0f);
    }
    case Ease::InElastic:
        // A spring released towards the end: three swings growing by 2^10 over the curve.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * Mathf::PI / 3.0f));
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * Mathf::PI / 3.0f)) + 1.0f;
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Reached only by a value that is no enumerator, which is then treated as linear.
    return t;
}
} // namespace Engine
