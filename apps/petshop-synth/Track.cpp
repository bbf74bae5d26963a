/*
 * Mixes tones and noise bursts into one buffer of doubles, then turns the buffer into 16-bit
 * samples. Each Add converts seconds to sample positions, shapes its sound sample by sample and
 * hands every value to Mix, which sums it into what is already there. Sums may go well past 1
 * while mixing, since Pcm finds the loudest sample and scales the whole clip at the end.
 */
#include "Track.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace Synth
{
Track::Track(double seconds, int sampleRate, bool loops)
    : _samples(static_cast<std::size_t>(std::lround(seconds * sampleRate))), _sampleRate(sampleRate), _loops(loops)
{
}

std::size_t Track::Index(double seconds) const
{
    // Negative times count as 0, since a negative number cast to an unsigned index would become a
    // huge one.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * _sampleRate));
}

void Track::Mix(std::size_t start, std::size_t offset, double value)
{
    std::size_t at = start + offset;
    if (at >= _samples.size())
    {
        // The empty check also keeps the modulo below from dividing by zero. In a looping track of
        // 10 samples, start 8 and offset 5 give 13, which lands on sample 3.
        if (!_loops || _samples.empty())
            return;
        at %= _samples.size();
    }
    _samples[at] += value;
}

void Track::Add(const Tone& tone)
{
    const std::size_t start = Index(tone.Start);
    // A length of zero or less gives a count of 0, so the divisions by Length in the loop are not
    // reached.
    const std::size_t count = Index(tone.Length);
    const double rate = _sampleRate;
    const double endFrequency = tone.EndFrequency > 0.0 ? tone.EndFrequency : tone.Frequency;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double frequency = tone.Frequency + (endFrequency - tone.Frequency) * t / tone.Length;
        const double level = tone.Level.At(t, tone.Length);
        Mix(start, i, tone.Gain * level * Waveform::Sample(tone.Shape, phase, frequency / rate));
        // Phase is summed step by step rather than computed from t, so a sliding frequency bends
        // the wave without jumps.
        phase += frequency / rate;
        phase -= std::floor(phase);
    }
}

void Track::Add(const Burst& burst)
{
    const std::size_t start = Index(burst.Start);
    const std::size_t count = Index(burst.Length);
    const double endBright = burst.EndBright >= 0.0 ? burst.EndBright : burst.Bright;
    Noise noise(burst.Seed);
    double low = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / _sampleRate;
        const double bright = std::clamp(burst.Bright + (endBright - burst.Bright) * t / burst.Length, 0.0, 1.0);
        const double white = noise.Next();
        // Moves low a fraction of the way to the new noise value: from 0, with white 0.8 and
        // bright 0.25, low becomes 0.2 and the high-pass output is 0.6.
        low += bright * (white - low);
        const double value = burst.HighPass ? white - low : low;
        Mix(start, i, burst.Gain * burst.Level.At(t, burst.Length) * value);
    }
}

std::vector<std::int16_t> Track::Pcm(double peak) const
{
    double loudest = 0.0;
    for (const double sample : _samples)
        loudest = std::max(loudest, std::abs(sample));
    // With peak 0.5 and a loudest sample of 2.0 the scale is 8191.75, so a sample of -1.0 comes
    // out as -8192. An all-zero or empty buffer takes scale 0 and avoids the division.
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> pcm(_samples.size());
    std::transform(_samples.begin(), _samples.end(), pcm.begin(),
                   [scale](double sample)
                   { return static_cast<std::int16_t>(std::clamp(std::lround(sample * scale), -32767L, 32767L)); });
    return pcm;
}
} // namespace Synth
