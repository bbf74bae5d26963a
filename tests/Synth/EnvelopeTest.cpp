#include "petshop-synth/Envelope.h"

#include <gtest/gtest.h>

using Synth::Envelope;

TEST(Envelope, RisesFallsAndFadesWhereItSays)
{
    // A one-second sound: 0.1 s up, the last 0.2 s fading out, a squared fall towards a quarter between.
    const Envelope shape = {.Attack = 0.1, .Release = 0.2, .Decay = 2, .Sustain = 0.25};
    struct Case
    {
        double t;
        double level;
    };
    const Case cases[] = {
        {-0.01, 0.0},                              // before the sound
        {0.0, 0.0},                                // the rise starts from silence
        {0.05, 0.5 * (0.25 + 0.75 * 0.95 * 0.95)}, // half way up, already falling
        {0.5, 0.25 + 0.75 * 0.25},                 // (1 - 0.5)^2 of the way above the sustain
        {0.9, 0.5 * (0.25 + 0.75 * 0.1 * 0.1)},    // half way through the fade
        {1.0, 0.0},                                // over
    };
    for (const Case& c : cases)
        EXPECT_NEAR(shape.At(c.t, 1.0), c.level, 1e-12) << c.t;
    // Held: full level between the ramps.
    const Envelope held = {.Attack = 0.1, .Release = 0.2};
    EXPECT_DOUBLE_EQ(held.At(0.5, 1.0), 1.0);
}
