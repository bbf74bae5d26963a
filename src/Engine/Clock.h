#pragma once

#include "Engine/FrameTime.h"

#include <cstdint>

namespace Engine
{
// The game clock (scaled) and the unscaled clock, advanced once per frame.
// Time is kept in double so that many small frames add up without drift; a moment counts as
// reached when the clock is within TIME_TOLERANCE of it (30 frames of 1/60 s reach 0.5 s).
class Clock
{
public:
    static constexpr double DEFAULT_MAX_DELTA_TIME = 0.1;
    static constexpr double TIME_TOLERANCE = 1e-5;

    // Moves both clocks by one frame of the given real duration, clamped to [0, MaxDeltaTime] so
    // that a stall does not teleport walkers; the game clock moves by that times the time scale.
    const FrameTime& Advance(double unscaledDelta);

    // The frame captured by the last Advance.
    const FrameTime& Frame() const { return _frame; }
    std::uint64_t FrameCount() const { return _frame.FrameCount; }

    // Seconds since start, in full precision.
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }

    // Whether a moment of the game (or unscaled) clock has come, with the tolerance above.
    bool HasReached(double gameTime) const { return _time + TIME_TOLERANCE >= gameTime; }
    bool HasReachedUnscaled(double unscaledTime) const { return _unscaledTime + TIME_TOLERANCE >= unscaledTime; }

    // 1 runs the game clock at real speed, 0 stops it; the unscaled clock always runs.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    double MaxDeltaTime() const { return _maxDeltaTime; }
    void SetMaxDeltaTime(double seconds);

private:
    FrameTime _frame;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _maxDeltaTime = DEFAULT_MAX_DELTA_TIME;
    float _timeScale = 1.0f;
};
} // namespace Engine
