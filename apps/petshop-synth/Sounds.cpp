/*
 * Builds each short sound by layering tones and noise bursts on a track of fixed length, in
 * seconds. Pitches written as note names go through Hz, and bell sounds share AddBell. The gains
 * set the balance between layers, since ClipBook later scales each clip's loudest sample to PEAK.
 * Noise seeds are constants, which keeps a clip the same on every run.
 */
#include "Sounds.h"

#include "NoteLine.h"

#include <array>

namespace Synth
{
namespace
{
// A misspelt note name throws std::invalid_argument from Midi when the sound is made.
double Hz(const char* note) { return NoteLine::Frequency(NoteLine::Midi(note)); }

// A struck bell: its partials do not sit on the harmonic series, which is what makes it ring like metal.
void AddBell(Track& track, double start, double length, double frequency, double gain)
{
    // Both arrays are read with the same index, so a new partial needs a loudness too.
    constexpr std::array<double, 3> PARTIAL = {1.0, 2.0, 2.76};
    constexpr std::array<double, 3> LOUDNESS = {1.0, 0.45, 0.3};
    // Higher partials die sooner: a 0.6 s bell has partials of 0.6, 0.3 and 0.2 s. One at or above
    // half the sample rate is left out, as it would fold back to a false lower pitch. C7 is about
    // 2093 Hz, so at 22050 Hz all three fit under 11025.
    for (std::size_t i = 0; i < PARTIAL.size(); ++i)
        if (frequency * PARTIAL[i] < track.SampleRate() / 2.0)
            track.Add(Track::Tone{.Start = start,
                                  .Length = length / (1.0 + static_cast<double>(i)),
                                  .Frequency = frequency * PARTIAL[i],
                                  .Gain = gain * LOUDNESS[i],
                                  .Level = {.Attack = 0.001, .Release = 0.02, .Decay = 3}});
}
} // namespace

Track Sounds::ButtonClick(int sampleRate)
{
    // The longest layer lasts 0.05 s, which leaves 0.01 s of the track after it.
    Track track(0.06, sampleRate, false);
    // The attack of half a millisecond is about 11 samples at 22050 Hz, short enough to be heard
    // as a tap.
    track.Add(Track::Tone{.Length = 0.035,
                          .Frequency = 1900.0,
                          .EndFrequency = 1100.0,
                          .Gain = 0.8,
                          .Level = {.Attack = 0.0005, .Release = 0.005, .Decay = 3}});
    // A lower, quieter body under the tap, outlasting it by 0.015 s.
    track.Add(Track::Tone{.Length = 0.05,
                          .Frequency = 620.0,
                          .EndFrequency = 480.0,
                          .Shape = Wave::Triangle,
                          .Gain = 0.45,
                          .Level = {.Attack = 0.0005, .Release = 0.01, .Decay = 4}});
    // High-passed noise for the first 0.012 s gives the contact its edge.
    track.Add(Track::Burst{.Length = 0.012,
                           .Bright = 0.9,
                           .HighPass = true,
                           .Gain = 0.35,
                           .Level = {.Attack = 0.0002, .Release = 0.004, .Decay = 2},
                           .Seed = 11});
    return track;
}

Track Sounds::Collect(int sampleRate)
{
    // At the double speed the game uses, B4 and E5 are heard as B5 and E6, and the 0.5 s last 0.25
    // s.
    Track track(0.5, sampleRate, false);
    // Decay stays 0, so this note holds its level until its 0.01 s fade, which ends just as the
    // next note starts.
    track.Add(Track::Tone{.Length = 0.1,
                          .Frequency = Hz("B4"),
                          .Shape = Wave::Square,
                          .Gain = 0.5,
                          .Level = {.Attack = 0.002, .Release = 0.01}});
    track.Add(Track::Tone{.Start = 0.1,
                          .Length = 0.4,
                          .Frequency = Hz("E5"),
                          .Shape = Wave::Square,
                          .Gain = 0.5,
                          .Level = {.Attack = 0.002, .Release = 0.04, .Decay = 2}});
    // An octave above the second note and starting with it, this adds sparkle and is gone 0.1 s
    // before that note ends.
    track.Add(Track::Tone{.Start = 0.1,
                          .Length = 0.3,
                          .Frequency = Hz("E6"),
                          .Gain = 0.15,
                          .Level = {.Attack = 0.002, .Release = 0.04, .Decay = 3}});
    return track;
}

Track Sounds::TakeOrder(int sampleRate)
{
    // The second bell ends last, at 0.13 + 0.55 = 0.68 s, so longer or later strikes need a longer
    // track.
    Track track(0.7, sampleRate, false);
    // The drawer: a dull knock, then a rattle of coins.
    track.Add(Track::Tone{.Length = 0.05,
                          .Frequency = 260.0,
                          .EndFrequency = 120.0,
                          .Gain = 0.5,
                          .Level = {.Attack = 0.001, .Release = 0.01, .Decay = 2}});
    // Brightness falls along with the knock's pitch, so the noise dulls as the drawer lands.
    track.Add(Track::Burst{.Length = 0.04,
                           .Bright = 0.5,
                           .EndBright = 0.2,
                           .Gain = 0.5,
                           .Level = {.Attack = 0.001, .Release = 0.01, .Decay = 2},
                           .Seed = 3});
    // The coins start at 0.16, 0.195, 0.23 and 0.265 s, each 0.025 s long, so 0.01 s of quiet
    // parts them. Each has its own seed, or the same noise would repeat four times.
    for (int coin = 0; coin < 4; ++coin)
        track.Add(Track::Burst{.Start = 0.16 + 0.035 * coin,
                               .Length = 0.025,
                               .Bright = 0.8,
                               .HighPass = true,
                               .Gain = 0.12,
                               .Level = {.Attack = 0.001, .Release = 0.005, .Decay = 3},
                               .Seed = static_cast<std::uint32_t>(20 + coin)});
    // The bell, struck twice.
    AddBell(track, 0.05, 0.6, Hz("C7"), 0.45);
    // Struck 0.08 s after the first and a major third higher, while that one still rings.
    AddBell(track, 0.13, 0.55, Hz("E7"), 0.4);
    return track;
}

Track Sounds::PerfectProduce(int sampleRate)
{
    // The fourth bell starts at 0.18 s and ends at 0.63 s, just inside the track.
    Track track(0.65, sampleRate, false);
    constexpr std::array<const char*, 4> ARPEGGIO = {"C6", "E6", "G6", "C7"};
    // Bells start 0.06 s apart but ring for 0.45 s, so the rising notes pile up into a C major
    // chord.
    for (std::size_t i = 0; i < ARPEGGIO.size(); ++i)
        AddBell(track, 0.06 * static_cast<double>(i), 0.45, Hz(ARPEGGIO[i]), 0.35);
    // A shimmer of hiss over it.
    track.Add(Track::Burst{.Start = 0.05,
                           .Length = 0.55,
                           .Bright = 0.9,
                           .HighPass = true,
                           .Gain = 0.06,
                           .Level = {.Attack = 0.08, .Release = 0.2, .Decay = 1},
                           .Seed = 5});
    return track;
}

Track Sounds::InstantProduce(int sampleRate)
{
    Track track(0.4, sampleRate, false);
    // A puff of smoke darkening as it spreads, over a quick rising whoop.
    track.Add(Track::Burst{.Length = 0.38,
                           .Bright = 0.9,
                           .EndBright = 0.04,
                           .Gain = 0.9,
                           .Level = {.Attack = 0.008, .Release = 0.05, .Decay = 2},
                           .Seed = 9});
    // The pitch triples within 0.16 s, so the whoop is over before half of the puff has passed.
    track.Add(Track::Tone{.Length = 0.16,
                          .Frequency = 300.0,
                          .EndFrequency = 900.0,
                          .Gain = 0.3,
                          .Level = {.Attack = 0.005, .Release = 0.03, .Decay = 2}});
    return track;
}

Track Sounds::Open(int sampleRate)
{
    // The chord runs from 0.36 to 1.36 s, leaving 0.04 s at the end.
    Track track(1.4, sampleRate, false);
    // Three quick notes up the chord...
    const char* const pickup[] = {"C5", "E5", "G5"};
    // Notes of 0.11 s every 0.12 s leave a small gap between them. The third ends at 0.35 s, and
    // the chord comes in on the next beat of the same spacing, 3 * 0.12 = 0.36 s.
    for (std::size_t i = 0; i < 3; ++i)
        track.Add(Track::Tone{.Start = 0.12 * static_cast<double>(i),
                              .Length = 0.11,
                              .Frequency = Hz(pickup[i]),
                              .Shape = Wave::Square,
                              .Gain = 0.3,
                              .Level = {.Attack = 0.015, .Release = 0.03}});
    // ...then the chord held, with a low root and a cymbal under it.
    const Envelope held = {.Attack = 0.02, .Release = 0.35, .Decay = 1};
    for (const char* note : {"C6", "G5", "E5"})
        track.Add(Track::Tone{
            .Start = 0.36, .Length = 1.0, .Frequency = Hz(note), .Shape = Wave::Square, .Gain = 0.22, .Level = held});
    // A triangle wave has weaker overtones than a square, so the root gets nearly twice the gain
    // of a chord note to hold its own.
    track.Add(Track::Tone{
        .Start = 0.36, .Length = 1.0, .Frequency = Hz("C3"), .Shape = Wave::Triangle, .Gain = 0.4, .Level = held});
    // Its attack is ten times quicker than the chord's, so the cymbal marks the moment the chord
    // enters.
    track.Add(Track::Burst{.Start = 0.36,
                           .Length = 1.0,
                           .Bright = 0.7,
                           .HighPass = true,
                           .Gain = 0.18,
                           .Level = {.Attack = 0.002, .Release = 0.3, .Decay = 2},
                           .Seed = 13});
    return track;
}
} // namespace Synth
