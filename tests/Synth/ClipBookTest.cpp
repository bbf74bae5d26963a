#include "petshop-synth/ClipBook.h"

#include "petshop-synth/Music.h"

#include "Common/AudioClipsStorage.h"
#include "Utils/WavFile.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using Synth::ClipBook;

namespace
{
std::vector<std::int16_t> Samples(const std::string& wav)
{
    std::vector<std::int16_t> samples((wav.size() - 44) / 2);
    std::memcpy(samples.data(), wav.data() + 44, samples.size() * 2);
    return samples;
}

// Each clip made once for all the tests here: the music takes a while in a sanitised build.
const std::string& Made(std::string_view name)
{
    static std::map<std::string, std::string, std::less<>> made;
    auto it = made.find(name);
    if (it == made.end())
        it = made.emplace(std::string(name), ClipBook::Wav(name)).first;
    return it->second;
}
} // namespace

TEST(ClipBook, EveryClipIsTheSameWavOfItsLengthOnEveryRun)
{
    for (const std::string_view name : ClipBook::NAMES)
    {
        const std::string& wav = Made(name);
        EXPECT_TRUE(ClipBook::Wav(name) == wav) << name << " came out different the second time";
        const Utils::WavFile::Format format = Utils::WavFile::Inspect(wav);
        EXPECT_EQ(format.Channels, 1) << name;
        EXPECT_EQ(format.SampleRate, ClipBook::SAMPLE_RATE) << name;
        EXPECT_EQ(format.BitsPerSample, 16) << name;
        // The header tells the whole length: nothing before the samples but it, nothing after them.
        const std::size_t frames = format.Frames;
        EXPECT_EQ(wav.size(), 44 + 2 * frames) << name;

        const double seconds = static_cast<double>(frames) / ClipBook::SAMPLE_RATE;
        if (name == "Ambient")
        {
            // A whole number of bars, so the loop keeps the beat across its seam.
            EXPECT_EQ(frames, static_cast<std::size_t>(Synth::Music::Seconds() * ClipBook::SAMPLE_RATE));
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 30.0);
        }
        else
            EXPECT_LE(seconds, 1.5) << name << " is a short sound";

        // Normalised: loud enough to hear at the game's small volume scales, never clipped.
        long loudest = 0;
        for (const std::int16_t sample : Samples(wav))
            loudest = std::max(loudest, std::labs(sample));
        EXPECT_EQ(loudest, std::lround(ClipBook::PEAK * 32767)) << name;
    }
}

TEST(ClipBook, TheGamesClipFilesAreWhatTheSynthesiserMakes)
{
    // When this fails after a change to the sounds, remake them: petshop-synth (see assets/audio/README.md).
    const std::filesystem::path assets = PETSHOP_ASSETS_DIR;
    const Common::AudioClipsStorage clips = Common::AudioClipsStorage::Load(assets);
    const std::set<std::string> used = {clips.Ambient(),  clips.ButtonClick(),    clips.Open(),
                                        clips.Collect(),  clips.PerfectProduce(), clips.InstantProduce(),
                                        clips.TakeOrder()};
    const std::set<std::string> made(ClipBook::NAMES.begin(), ClipBook::NAMES.end());
    EXPECT_EQ(used, made);
    for (const std::string_view name : ClipBook::NAMES)
    {
        const std::filesystem::path file = assets / "audio" / (std::string(name) + ".wav");
        EXPECT_TRUE(TestSupport::ReadAll(file) == Made(name)) << file << " is not what petshop-synth makes";
    }
}

TEST(ClipBook, AnUnknownClipIsAnError) { EXPECT_THROW(ClipBook::Make("Ambience"), std::invalid_argument); }
