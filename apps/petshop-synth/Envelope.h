#pragma once

namespace Synth
{
// The loudness of a sound over its length: a linear rise over Attack, a linear fade over the last Release seconds,
// and between them either a held level (Decay 0) or a fall as (1 - u)^Decay across the sound (u from 0 to 1) from
// full level towards Sustain, the pluck of a struck note.
struct Envelope
{
    double Attack = 0.005;
    double Release = 0.02;
    int Decay = 0;
    double Sustain = 0.0;

    // 0..1 at t seconds into a sound of the given length (0 outside it).
    double At(double t, double length) const;
};
} // namespace Synth
