#pragma once

#include <string_view>
#include <vector>

namespace Synth
{
// A line of music written one token a step: a note ("C5", "F#4", "Bb3"; octave 4 holds middle C) starts at its step,
// "-" holds the note before it one step longer, "." is a step of rest.
class NoteLine
{
public:
    struct Note
    {
        int Step = 0;
        int Steps = 1;
        int Midi = 60;
    };

    // Throws std::invalid_argument naming a token that is none of these (or a hold with no note before it).
    static std::vector<Note> Parse(std::string_view line);
    // "C5" as a MIDI note number (60 is middle C); throws std::invalid_argument when it is not a note.
    static int Midi(std::string_view name);
    // Equal temperament with A4 at 440 Hz.
    static double Frequency(int midi);
};
} // namespace Synth
