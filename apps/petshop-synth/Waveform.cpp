#include "Waveform.h"

#include <cmath>

namespace Synth
{
namespace
{
constexpr double PI = 3.14159265358979323846;
constexpr int MAX_HARMONIC = 9;
} // namespace

double Waveform::Sine(double phase)
{
    // Into -pi..pi, then folded into -pi/2..pi/2 where the series is accurate to 1e-7, far below 16-bit steps.
    double x = 2.0 * PI * (phase - std::floor(phase + 0.5));
    if (x > PI / 2)
        x = PI - x;
    else if (x < -PI / 2)
        x = -PI - x;
    const double x2 = x * x;
    return x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0 * (1.0 - x2 / 110.0)))));
}

double Waveform::Sample(Wave wave, double phase, double cyclesPerSample)
{
    if (wave == Wave::Sine)
        return Sine(phase);
    // Odd harmonics: 1/n for a square, alternating 1/n^2 for a triangle (its sine series, scaled to peak near 1).
    double sum = 0.0;
    for (int n = 1; n <= MAX_HARMONIC && n * cyclesPerSample < 0.5; n += 2)
    {
        const double harmonic = Sine(phase * n);
        if (wave == Wave::Square)
            sum += harmonic / n;
        else
            sum += ((n / 2) % 2 == 0 ? 1.0 : -1.0) * harmonic / (n * n);
    }
    return wave == Wave::Square ? sum * (4.0 / PI) * 0.85 : sum * (8.0 / (PI * PI));
}
} // namespace Synth
