#include "Sounds.h"

#include "NoteLine.h"

#include <array>

namespace Synth
{
namespace
{
double Hz(const char* note) { return NoteLine::Frequency(NoteLine::Midi(note)); }

// A struck bell: its partials do not sit on the harmonic series, which is what makes it ring like metal.
void AddBell(Track& track, double start, double length, double frequency, double gain)
{
    constexpr std::array<double, 3> PARTIAL = {1.0, 2.0, 2.76};
    constexpr std::array<double, 3> LOUDNESS = {1.0, 0.45, 0.3};
    for (std::size_t i = 0; i < PARTIAL.size(); ++i)
        if (frequency * PARTIAL[i] < track.SampleRate() / 2.0)
            track.Add(Track::Tone{start,
                                  length / (1.0 + static_cast<double>(i)),
                                  frequency * PARTIAL[i],
                                  0.0,
                                  Wave::Sine,
                                  gain * LOUDNESS[i],
                                  {0.001, 0.02, 3}});
}
} // namespace

Track Sounds::ButtonClick(int sampleRate)
{
    Track track(0.06, sampleRate, false);
    track.Add(Track::Tone{0.0, 0.035, 1900.0, 1100.0, Wave::Sine, 0.8, {0.0005, 0.005, 3}});
    track.Add(Track::Tone{0.0, 0.05, 620.0, 480.0, Wave::Triangle, 0.45, {0.0005, 0.01, 4}});
    track.Add(Track::Burst{0.0, 0.012, 0.9, -1.0, true, 0.35, {0.0002, 0.004, 2}, 11});
    return track;
}

Track Sounds::Collect(int sampleRate)
{
    Track track(0.5, sampleRate, false);
    track.Add(Track::Tone{0.0, 0.1, Hz("B4"), 0.0, Wave::Square, 0.5, {0.002, 0.01, 0}});
    track.Add(Track::Tone{0.1, 0.4, Hz("E5"), 0.0, Wave::Square, 0.5, {0.002, 0.04, 2}});
    track.Add(Track::Tone{0.1, 0.3, Hz("E6"), 0.0, Wave::Sine, 0.15, {0.002, 0.04, 3}});
    return track;
}

Track Sounds::TakeOrder(int sampleRate)
{
    Track track(0.7, sampleRate, false);
    // The drawer: a dull knock and a rattle of coins.
    track.Add(Track::Tone{0.0, 0.05, 260.0, 120.0, Wave::Sine, 0.5, {0.001, 0.01, 2}});
    track.Add(Track::Burst{0.0, 0.04, 0.5, 0.2, false, 0.5, {0.001, 0.01, 2}, 3});
    for (int coin = 0; coin < 4; ++coin)
        track.Add(Track::Burst{0.16 + 0.035 * coin,
                               0.025,
                               0.8,
                               -1.0,
                               true,
                               0.12,
                               {0.001, 0.005, 3},
                               static_cast<std::uint32_t>(20 + coin)});
    // The bell, struck twice.
    AddBell(track, 0.05, 0.6, Hz("C7"), 0.45);
    AddBell(track, 0.13, 0.55, Hz("E7"), 0.4);
    return track;
}

Track Sounds::PerfectProduce(int sampleRate)
{
    Track track(0.65, sampleRate, false);
    constexpr std::array<const char*, 4> ARPEGGIO = {"C6", "E6", "G6", "C7"};
    for (std::size_t i = 0; i < ARPEGGIO.size(); ++i)
        AddBell(track, 0.06 * static_cast<double>(i), 0.45, Hz(ARPEGGIO[i]), 0.35);
    track.Add(Track::Burst{0.05, 0.55, 0.9, -1.0, true, 0.06, {0.08, 0.2, 1}, 5});
    return track;
}

Track Sounds::InstantProduce(int sampleRate)
{
    Track track(0.4, sampleRate, false);
    // A puff of smoke darkening as it spreads, over a quick rising whoop.
    track.Add(Track::Burst{0.0, 0.38, 0.9, 0.04, false, 0.9, {0.008, 0.05, 2}, 9});
    track.Add(Track::Tone{0.0, 0.16, 300.0, 900.0, Wave::Sine, 0.3, {0.005, 0.03, 2}});
    return track;
}

Track Sounds::Open(int sampleRate)
{
    Track track(1.4, sampleRate, false);
    const Envelope brass = {0.015, 0.03, 0};
    track.Add(Track::Tone{0.0, 0.11, Hz("C5"), 0.0, Wave::Square, 0.3, brass});
    track.Add(Track::Tone{0.12, 0.11, Hz("E5"), 0.0, Wave::Square, 0.3, brass});
    track.Add(Track::Tone{0.24, 0.11, Hz("G5"), 0.0, Wave::Square, 0.3, brass});
    // The held chord, with a low root and a cymbal under it.
    const Envelope held = {0.02, 0.35, 1};
    for (const char* note : {"C6", "G5", "E5"})
        track.Add(Track::Tone{0.36, 1.0, Hz(note), 0.0, Wave::Square, 0.22, held});
    track.Add(Track::Tone{0.36, 1.0, Hz("C3"), 0.0, Wave::Triangle, 0.4, held});
    track.Add(Track::Burst{0.36, 1.0, 0.7, -1.0, true, 0.18, {0.002, 0.3, 2}, 13});
    return track;
}
} // namespace Synth
