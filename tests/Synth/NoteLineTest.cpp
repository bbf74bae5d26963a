/*
 * Checks how a line of text becomes placed notes, and how a MIDI number becomes a frequency.
 */
#include "petshop-synth/NoteLine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Synth::NoteLine;

TEST(NoteLine, NotesHoldsAndRestsPlaceEachNote)
{
    const auto notes = NoteLine::Parse("C5 - -  E5 . . G#4 Bb3 -");
    ASSERT_EQ(notes.size(), 4u);
    // Every token takes one step, counted from 0. C5 and its two holds fill steps 0 to 2, E5 is at
    // 3, the rests use 4 and 5, G#4 is at 6, and Bb3 with its hold covers 7 and 8.
    const NoteLine::Note expected[] = {{0, 3, 72}, {3, 1, 76}, {6, 1, 68}, {7, 2, 58}};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        EXPECT_EQ(notes[i].Step, expected[i].Step) << i;
        EXPECT_EQ(notes[i].Steps, expected[i].Steps) << i;
        EXPECT_EQ(notes[i].Midi, expected[i].Midi) << i;
    }
    // The first two are holds with no sounding note to extend, at the start and after a rest.
    for (const char* bad : {"- C4", "C4 . -", "H4", "C9", "C#", "c4", "C44"})
        EXPECT_THROW(NoteLine::Parse(bad), std::invalid_argument) << bad;
}

TEST(NoteLine, PitchesAreEqualTemperedFromA440)
{
    // Octaves either side of A4 and one note in every octave's reach of the table.
    EXPECT_DOUBLE_EQ(NoteLine::Frequency(69), 440.0);
    EXPECT_DOUBLE_EQ(NoteLine::Frequency(57), 220.0);
    EXPECT_DOUBLE_EQ(NoteLine::Frequency(93), 1760.0);
    EXPECT_NEAR(NoteLine::Frequency(60), 261.6256, 1e-4);
    EXPECT_NEAR(NoteLine::Frequency(68), 415.3047, 1e-4);
    EXPECT_NEAR(NoteLine::Frequency(41), 87.3071, 1e-4);
    EXPECT_NEAR(NoteLine::Frequency(108), 4186.0090, 1e-4);
}
