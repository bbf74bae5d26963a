/*
 * Turns written music into timed notes and their pitches. Parse walks the tokens, counting a step
 * for each, and leaves note names to Midi; Frequency later turns the numbers into hertz. Bad text
 * throws through Reject, so a caller never gets half a line.
 */
#include "NoteLine.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Synth
{
namespace
{
// 2^(i/12), written out so no power function (which may round differently elsewhere) decides a pitch.
constexpr std::array<double, 12> SEMITONE = {1.0,
                                             1.0594630943592953,
                                             1.1224620483093730,
                                             1.1892071150027210,
                                             1.2599210498948732,
                                             1.3348398541700344,
                                             1.4142135623730951,
                                             1.4983070768766815,
                                             1.5874010519681994,
                                             1.6817928305074290,
                                             1.7817974362806785,
                                             1.8877486253633870};

[[noreturn]] void Reject(std::string_view token, std::string_view why)
{
    throw std::invalid_argument("\"" + std::string(token) + "\": " + std::string(why));
}
} // namespace

int NoteLine::Midi(std::string_view name)
{
    // A letter's position is its semitone above C: C is 0, E 4, F 5, B 11. The spaces stand for
    // the black keys, so a space is refused below.
    constexpr std::string_view LETTERS = "C D EF G A B";
    const std::size_t letter = name.empty() ? std::string_view::npos : LETTERS.find(name[0]);
    if (letter == std::string_view::npos || name[0] == ' ')
        Reject(name, "not a note (a letter C to B, an optional # or b, an octave 0 to 8)");
    int semitone = static_cast<int>(letter);
    std::size_t at = 1;
    if (at < name.size() && (name[at] == '#' || name[at] == 'b'))
        semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one character, the octave, must remain. The size is checked first, so name[at] is
    // not read past the end for "C" or "C#".
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        Reject(name, "not a note (a letter C to B, an optional # or b, an octave 0 to 8)");
    // "C5" gives 12 * 6 + 0 = 72, and "Cb4" gives 60 - 1 = 59, in the octave below.
    return 12 * (name[at] - '0' + 1) + semitone;
}

double NoteLine::Frequency(int midi)
{
    const int fromA = midi - 69;
    // Rounds down for negative distances too, keeping the table index in 0..11. Middle C is 9
    // below A4: octave -1, index 3, so 440 * 1.1892 / 2, about 261.6 Hz.
    const int octave = fromA >= 0 ? fromA / 12 : -((11 - fromA) / 12);
    return std::ldexp(440.0 * SEMITONE[static_cast<std::size_t>(fromA - 12 * octave)], octave);
}

std::vector<NoteLine::Note> NoteLine::Parse(std::string_view line)
{
    std::vector<Note> notes;
    int step = 0;
    bool holding = false;
    for (std::size_t at = 0; at < line.size();)
    {
        if (line[at] == ' ')
        {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view token = line.substr(at, end - at);
        at = end;
        if (token == "-")
        {
            if (!holding)
                Reject(token, "a hold with no note before it");
            // A hold gets here only while holding is set, which follows a push, so notes is not
            // empty.
            ++notes.back().Steps;
        }
        else if (token == ".")
            holding = false;
        else
        {
            notes.push_back({step, 1, Midi(token)});
            holding = true;
        }
        // Holds and rests take a step too: in "C5 - . E5" the first note lasts 2 steps and E5
        // starts at step 3.
        ++step;
    }
    return notes;
}
} // namespace Synth
