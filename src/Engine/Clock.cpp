/*
 * Keeps two running totals in double and copies them, narrowed to float, into one frame record
 * that is reused, so a reference returned by Advance shows new values after the next call. The
 * setters check their argument before storing it, so a call that throws leaves the old setting in
 * force.
 */
#include "Engine/Clock.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine
{
const FrameTime& Clock::Advance(double unscaledDelta)
{
    // NaN and negative durations (a clock that went backwards) count as no time at all.
    double delta = unscaledDelta > 0.0 ? unscaledDelta : 0.0;
    // The clamp comes before the scaling: with a limit of 0.1 and a time scale of 2, a stall of 3
    // s moves the game clock by 0.2 s.
    if (delta > _maxDeltaTime)
        delta = _maxDeltaTime;
    const double scaled = delta * static_cast<double>(_timeScale);
    _unscaledTime += delta;
    _time += scaled;

    _frame.UnscaledDeltaTime = static_cast<float>(delta);
    _frame.DeltaTime = static_cast<float>(scaled);
    _frame.Time = static_cast<float>(_time);
    _frame.UnscaledTime = static_cast<float>(_unscaledTime);
    ++_frame.FrameCount;
    return _frame;
}

void Clock::SetTimeScale(float scale)
{
    // The negated comparison also catches NaN, which fails every ordered comparison and would slip
    // through a plain scale < 0.
    if (!(scale >= 0.0f) || std::isinf(scale))
        throw std::invalid_argument("Clock::SetTimeScale: the time scale must be finite and not negative, got " +
                                    std::to_string(scale));
    _timeScale = scale;
}

void Clock::SetMaxDeltaTime(double seconds)
{
    if (!(seconds > 0.0) || std::isinf(seconds))
        throw std::invalid_argument("Clock::SetMaxDeltaTime: the clamp must be a positive number of seconds, got " +
                                    std::to_string(seconds));
    _maxDeltaTime = seconds;
}
} // namespace Engine
