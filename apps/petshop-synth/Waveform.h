#pragma once

namespace Synth
{
enum class Wave
{
    Sine,
    Triangle,
    Square
};

// One period of each wave, built from sines in plain arithmetic only, so a clip comes out the same bytes on every
// machine and build; harmonics at or above half the sample rate are left out, so high notes do not alias.
class Waveform
{
public:
    // phase in cycles (any value); the result is in -1..1.
    static double Sine(double phase);
    // cyclesPerSample = frequency / sample rate, which decides how many harmonics fit.
    static double Sample(Wave wave, double phase, double cyclesPerSample);
};
} // namespace Synth
