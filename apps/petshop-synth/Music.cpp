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

// The bass per step: root, fifth and octave, a bounce that fills the bar.
constexpr std::array<int, Music::STEPS_PER_BAR> BASS_STEP = {0, -1, 7, 12, 0, -1, 7, 12};

void AddTune(Track& track, double barStart, std::string_view tune)
{
    for (const NoteLine::Note& note : NoteLine::Parse(tune))
    {
        const double start = barStart + note.Step * STEP;
        const double length = note.Steps * STEP;
        const double frequency = NoteLine::Frequency(note.Midi);
        track.Add(Track::Tone{start, length, frequency, 0.0, Wave::Square, 0.20, {0.01, 0.06, 1}});
        // A soft echo three eighths later keeps the tune from sounding thin.
        track.Add(Track::Tone{start + 3 * STEP, length, frequency, 0.0, Wave::Triangle, 0.07, {0.01, 0.06, 2}});
    }
}

void AddHarmony(Track& track, double barStart, const Chord& chord)
{
    for (int step = 0; step < Music::STEPS_PER_BAR; ++step)
    {
        const double start = barStart + step * STEP;
        if (BASS_STEP[step] >= 0)
            track.Add(Track::Tone{start,
                                  STEP * (BASS_STEP[step] == 0 ? 1.6 : 0.9),
                                  NoteLine::Frequency(chord.Bass + BASS_STEP[step]),
                                  0.0,
                                  Wave::Triangle,
                                  0.32,
                                  {0.004, 0.03, 1}});
        // Stabs on the off-beats.
        if (step % 2 == 1)
            for (const int midi : chord.Stab)
                track.Add(
                    Track::Tone{start, 0.16, NoteLine::Frequency(midi), 0.0, Wave::Triangle, 0.05, {0.003, 0.02, 2}});
    }
}

void AddBeat(Track& track, double barStart, int bar)
{
    for (int step = 0; step < Music::STEPS_PER_BAR; ++step)
    {
        const double start = barStart + step * STEP;
        const auto seed = static_cast<std::uint32_t>(bar * Music::STEPS_PER_BAR + step + 1);
        if (step % 4 == 0)
            track.Add(Track::Tone{start, 0.2, 140.0, 45.0, Wave::Sine, 0.55, {0.002, 0.02, 2}});
        if (step % 4 == 2)
        {
            track.Add(Track::Burst{start, 0.16, 0.55, 0.3, false, 0.45, {0.001, 0.02, 3}, seed});
            track.Add(Track::Tone{start, 0.08, 200.0, 160.0, Wave::Sine, 0.18, {0.001, 0.02, 2}});
        }
        // The off-beat hats a little louder, for the swing of it.
        track.Add(
            Track::Burst{start, 0.045, 0.35, -1.0, true, step % 2 == 1 ? 0.11 : 0.07, {0.001, 0.01, 3}, seed * 7919u});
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
