/*
 * Renders tones into a short track and checks the 16-bit samples by their loudest value in chosen
 * ranges.
 */
#include "petshop-synth/Track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using Synth::Track;

namespace
{
// The range is half open, from included and to excluded; to must not exceed the sample count.
int Loudest(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    int loudest = 0;
    for (std::size_t i = from; i < to; ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}
} // namespace

TEST(Track, ALoopWrapsWhatRingsPastItsEndAndAOneShotCutsIt)
{
    // A held tone over the last quarter of a one-second track and as long again past it.
    for (const bool loops : {true, false})
    {
        Track track(1.0, 1000, loops);
        // At 1000 samples a second the tone covers samples 750 to 1249. In a loop, 1000 to 1249
        // land on 0 to 249. A 50 Hz sine takes 20 samples a cycle, so its crests fall exactly on
        // samples and the peak can be matched exactly.
        track.Add(Track::Tone{0.75, 0.5, 50.0, 0.0, Synth::Wave::Sine, 1.0, {0.0, 0.0, 0}});
        const std::vector<std::int16_t> pcm = track.Pcm(0.6);
        const long peak = std::lround(0.6 * 32767);
        ASSERT_EQ(pcm.size(), 1000u);
        EXPECT_EQ(Loudest(pcm, 750, 1000), peak) << loops;
        EXPECT_EQ(Loudest(pcm, 250, 750), 0) << loops;
        if (loops)
            EXPECT_EQ(Loudest(pcm, 0, 250), peak) << "the tail is at the start";
        else
            EXPECT_EQ(Loudest(pcm, 0, 250), 0);
    }
}

TEST(Track, SilenceStaysSilent)
{
    const std::vector<std::int16_t> pcm = Track(0.01, 22050, false).Pcm(0.9);
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](std::int16_t s) { return s == 0; }));
}
