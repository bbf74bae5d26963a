#include "Music.h"

#include "NoteLine.h"

#include <array>
#include <string_view>

namespace Synth
{
namespace
{
constexpr double STEP = 60.0 / Music::BEATS_PER_MINUTE / 2.0;

struct Chord
{
    int Bass;                // the root, low
    std::array<int, 3> Stab; // the triad around middle C
};

// C, G, Am and F, the chords of nearly every cheerful tune.
constexpr Chord C = {48, {60, 64, 67}};
constexpr Chord G = {43, {59, 62, 67}};
constexpr Chord AM = {45, {60, 64, 69}};
constexpr Chord F = {41, {60, 65, 69}};

struct Bar
{
    Chord Harmony;
    std::string_view Tune;
};

// Three phrases; the last bar ends on the fifth, so the loop leans back into its first bar.
constexpr std::array<Bar, Music::BARS> SCORE = {{
    {C, "C5 E5 G5 E5 C6 - G5 -"},
    {G, "B4 D5 G5 D5 B5 - G5 -"},
    {AM, "A4 C5 E5 C5 A5 - E5 -"},
    {F, "F5 - E5 - D5 - C5 -"},
    {C, "G5 - E5 G5 C6 - - ."},
    {G, "B5 - A5 G5 D5 - - ."},
    {F, "A5 - C6 A5 F5 - G5 A5"},
    {G, "G5 - - - D5 - - ."},
    {AM, "C6 - B5 A5 E5 - A5 ."},
    {F, "A5 - G5 F5 C5 - F5 ."},
    {C, "E5 G5 C6 G5 E5 G5 C6 -"},
    {G, "D6 - B5 - G5 - D5 ."},
}};

// The bass per step, in semitones over the root (REST: none): root, fifth and octave, a bounce that fills the bar.
constexpr int REST = -1;
constexpr std::array<int, Music::STEPS_PER_BAR> BASS_STEP = {0, REST, 7, 12, 0, REST, 7, 12};

void AddTune(Track& track, double barStart, std::string_view tune)
{
    for (const NoteLine::Note& note : NoteLine::Parse(tune))
    {
        Track::Tone tone{.Start = barStart + note.Step * STEP,
                         .Length = note.Steps * STEP,
                         .Frequency = NoteLine::Frequency(note.Midi),
                         .Shape = Wave::Square,
                         .Gain = 0.2,
                         .Level = {.Attack = 0.01, .Release = 0.05, .Decay = 3, .Sustain = 0.45}};
        track.Add(tone);
        // A soft echo three eighths later keeps the tune from sounding thin.
        tone.Start += 3 * STEP;
        tone.Shape = Wave::Triangle;
        tone.Gain = 0.07;
        track.Add(tone);
    }
}

void AddHarmony(Track& track, double barStart, const Chord& chord)
{
    for (int step = 0; step < Music::STEPS_PER_BAR; ++step)
    {
        const double start = barStart + step * STEP;
        const int bass = BASS_STEP[static_cast<std::size_t>(step)];
        if (bass != REST)
            track.Add(Track::Tone{.Start = start,
                                  .Length = STEP * (bass == 0 ? 1.6 : 0.9),
                                  .Frequency = NoteLine::Frequency(chord.Bass + bass),
                                  .Shape = Wave::Triangle,
                                  .Gain = 0.32,
                                  .Level = {.Attack = 0.004, .Release = 0.03, .Decay = 1}});
        // Stabs on the off-beats.
        if (step % 2 == 1)
            for (const int midi : chord.Stab)
                track.Add(Track::Tone{.Start = start,
                                      .Length = 0.16,
                                      .Frequency = NoteLine::Frequency(midi),
                                      .Shape = Wave::Triangle,
                                      .Gain = 0.05,
                                      .Level = {.Attack = 0.003, .Release = 0.02, .Decay = 2}});
    }
}

void AddBeat(Track& track, double barStart, int bar)
{
    for (int step = 0; step < Music::STEPS_PER_BAR; ++step)
    {
        const double start = barStart + step * STEP;
        const auto seed = static_cast<std::uint32_t>(bar * Music::STEPS_PER_BAR + step + 1);
        if (step % 4 == 0) // kick: a sine dropping fast
            track.Add(Track::Tone{.Start = start,
                                  .Length = 0.2,
                                  .Frequency = 140.0,
                                  .EndFrequency = 45.0,
                                  .Gain = 0.42,
                                  .Level = {.Attack = 0.002, .Release = 0.02, .Decay = 2}});
        if (step % 4 == 2) // snare: darkening noise over a short thump
        {
            track.Add(Track::Burst{.Start = start,
                                   .Length = 0.16,
                                   .Bright = 0.55,
                                   .EndBright = 0.3,
                                   .Gain = 0.45,
                                   .Level = {.Attack = 0.001, .Release = 0.02, .Decay = 3},
                                   .Seed = seed});
            track.Add(Track::Tone{.Start = start,
                                  .Length = 0.08,
                                  .Frequency = 200.0,
                                  .EndFrequency = 160.0,
                                  .Gain = 0.18,
                                  .Level = {.Attack = 0.001, .Release = 0.02, .Decay = 2}});
        }
        // Hi-hats on every eighth, the off-beats a little louder for the swing of it.
        track.Add(Track::Burst{.Start = start,
                               .Length = 0.045,
                               .Bright = 0.35,
                               .HighPass = true,
                               .Gain = step % 2 == 1 ? 0.11 : 0.07,
                               .Level = {.Attack = 0.001, .Release = 0.01, .Decay = 3},
                               .Seed = seed * 7919u});
    }
}
} // namespace

Track Music::Make(int sampleRate)
{
    Track track(Seconds(), sampleRate, true);
    for (int bar = 0; bar < BARS; ++bar)
    {
        const double barStart = bar * STEPS_PER_BAR * STEP;
        AddTune(track, barStart, SCORE[static_cast<std::size_t>(bar)].Tune);
        AddHarmony(track, barStart, SCORE[static_cast<std::size_t>(bar)].Harmony);
        AddBeat(track, barStart, bar);
    }
    return track;
}
} // namespace Synth
