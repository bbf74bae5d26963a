/*
 * Multiplies the rise, the fade and the decay into one level, so a short sound's rise and fade may
 * overlap.
 */
#include "Envelope.h"

#include <algorithm>

namespace Synth
{
double Envelope::At(double t, double length) const
{
    if (t < 0.0 || t >= length)
        return 0.0;
    double level = 1.0;
    if (Attack > 0.0 && t < Attack)
        level *= t / Attack;
    if (Release > 0.0 && length - t < Release)
        level *= (length - t) / Release;
    const double fall = 1.0 - t / length;
    double decayed = 1.0;
    for (int i = 0; i < Decay; ++i)
        decayed *= fall;
    // Halfway through, Decay 3 and Sustain 0.45 give 0.45 + 0.55 * 0.125, about 0.52.
    level *= Sustain + (1.0 - Sustain) * decayed;
    return std::clamp(level, 0.0, 1.0);
}
} // namespace Synth
