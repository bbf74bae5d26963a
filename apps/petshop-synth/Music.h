#pragma once

#include "Track.h"

namespace Synth
{
// The shop's background loop: twelve bars at 120 beats a minute (24 s) of a square-wave tune with its echo, a
// bouncing triangle bass, ukulele-like chord stabs and a kick, snare and hi-hat beat.
class Music
{
public:
    static constexpr double BEATS_PER_MINUTE = 120.0;
    static constexpr int BARS = 12;
    static constexpr int BEATS_PER_BAR = 4;
    // The tune and the beat are written in eighth notes.
    static constexpr int STEPS_PER_BAR = 8;

    static double Seconds() { return BARS * BEATS_PER_BAR * 60.0 / BEATS_PER_MINUTE; }
    static Track Make(int sampleRate);
};
} // namespace Synth
