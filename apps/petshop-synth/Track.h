#pragma once

#include "Envelope.h"
#include "Waveform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Synth
{
// A mono clip being mixed: tones and noise bursts added at their times. A looping track wraps what rings past its
// end round to its start, so the loop point sounds like any other moment; a one-shot cuts it.
class Track
{
public:
    // A pitched sound, sliding from Frequency to EndFrequency (0: no slide) over its length.
    struct Tone
    {
        double Start = 0.0;
        double Length = 0.1;
        double Frequency = 440.0;
        double EndFrequency = 0.0;
        Wave Shape = Wave::Sine;
        double Gain = 1.0;
        Envelope Level = {};
    };
    // Noise through a one-pole filter whose brightness (0 dark .. 1 unfiltered) moves from Bright to EndBright
    // (negative: stays); HighPass keeps what the filter takes out instead, for hiss and cymbals.
    struct Burst
    {
        double Start = 0.0;
        double Length = 0.1;
        double Bright = 1.0;
        double EndBright = -1.0;
        bool HighPass = false;
        double Gain = 1.0;
        Envelope Level = {};
        std::uint32_t Seed = 1;
    };

    Track(double seconds, int sampleRate, bool loops);

    void Add(const Tone& tone);
    void Add(const Burst& burst);

    // 16-bit samples scaled so the loudest is `peak` of full scale (silence stays silence).
    std::vector<std::int16_t> Pcm(double peak) const;

    std::size_t Length() const { return _samples.size(); }
    int SampleRate() const { return _sampleRate; }
    bool Loops() const { return _loops; }

private:
    std::size_t Index(double seconds) const;
    // Adds at sample start + offset, wrapped or dropped past the end.
    void Mix(std::size_t start, std::size_t offset, double value);

    std::vector<double> _samples;
    int _sampleRate;
    bool _loops;
};
} // namespace Synth
