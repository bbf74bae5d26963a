/*
 * Checks the real sound output on SDL_mixer: loading clips from a folder, playing them at a pitch,
 * looping music, and staying quiet when something is missing. Each test gets its own folder and
 * picks an SDL driver through the environment, which has to happen before an Audio is made.
 * Problems are told through the log, so most tests capture it and count the lines. The last test
 * needs no device and checks the resampling on plain numbers.
 */
#include "Engine/Backend/Audio.h"

#include "Engine/Backend/LogCapture.h"

#include "Common/AudioClipsStorage.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine::Backend;

namespace
{
// A clip folder of its own and a chosen SDL audio driver for each test.
class AudioTest : public ::testing::Test
{
protected:
    // The last argument overwrites a value already set, so a test can replace the driver chosen in
    // SetUp.
    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    void SetUp() override
    {
        // Named after the running test, so tests running side by side don't share files.
        _directory = std::filesystem::temp_directory_path() /
                     ("petshop-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_directory);
        // SDL's dummy driver accepts sound and plays it nowhere, so the tests run on machines
        // without sound hardware.
        UseDriver("dummy");
    }

    void TearDown() override
    {
        // The environment belongs to the whole process, so a driver chosen by one test has to be
        // cleared before the next.
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove_all(_directory);
    }

    // A tenth of a second of a 440 Hz tone, 16-bit mono.
    void WriteWav(const std::string& name)
    {
        // A tenth of 22050 gives 2205 samples.
        const int rate = 22050;
        std::vector<std::int16_t> samples(rate / 10);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / rate));
        std::ofstream out(_directory / (name + ".wav"), std::ios::binary);
        const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // Two bytes for each sample: 4410 in all.
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // This size counts everything after itself: 4 bytes for "WAVE", 24 for the format chunk
        // with its header, 8 for the header of the data chunk, then the samples. Here that is 36 +
        // 4410 = 4446.
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        // The format chunk holds 16 bytes: plain PCM, one channel, the sample rate, the bytes per
        // second, 2 bytes per frame and 16 bits per sample. They must agree with the samples
        // below, or the tone plays at a wrong speed or not at all.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }

    void WriteFile(const std::string& file, const std::string& bytes)
    {
        std::ofstream(_directory / file, std::ios::binary) << bytes;
    }

    std::string Directory() const { return _directory.string(); }

private:
    std::filesystem::path _directory;
};
} // namespace

TEST_F(AudioTest, AMissingClipIsReportedOnceAndStaysSilent)
{
    // The capture comes before the Audio, so that lines logged while the device is being opened
    // are caught too.
    LogCapture log;
    Audio audio(Directory());
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_FALSE(audio.Load("ButtonClick"));
    audio.PlayOneShot("ButtonClick", 0.5f);
    audio.PlayOneShot("ButtonClick", 0.5f, 2.0f);
    audio.PlayMusic("ButtonClick");
    // One line for four attempts: the failed Load reported the clip, and the three calls after it
    // kept quiet.
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("\"ButtonClick\""), std::string::npos);
    EXPECT_NE(log.Lines[0].find(Directory()), std::string::npos);
    // Channel -1 asks SDL_mixer how many of all its channels are playing.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, ClipsPlayAtAnyPitch)
{
    WriteWav("Collect");
    LogCapture log;
    Audio audio(Directory());
    ASSERT_TRUE(audio.HasDevice());
    EXPECT_TRUE(audio.Load("Collect"));
    audio.PlayOneShot("Collect", 0.1f, 2.0f);
    audio.PlayOneShot("Collect", 0.2f);
    // Both shots must sound at once, each on its own channel. At double pitch the first lasts only
    // about a twentieth of a second, so the count is taken right after the start.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.SetMuted(true);
    EXPECT_TRUE(audio.Muted());
    // The part after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
}

TEST_F(AudioTest, WithoutADeviceTheGameGoesOnSilently)
{
    WriteWav("Open");
    // The clip exists and is sound, so the missing device alone makes Load fail.
    UseDriver("no-such-driver");
    LogCapture log;
    Audio audio(Directory());
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(audio.Load("Open"));
    audio.PlayOneShot("Open", 0.75f);
    audio.PlayMusic("Open");
    audio.SetMusicVolume(0.5f);
    audio.SetMuted(true);
    // The device is reported once, and the calls that follow add no line of their own.
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("no sound device"), std::string::npos);
}

TEST_F(AudioTest, AnUnreadableClipIsReportedOnceByItsFileAndStaysSilent)
{
    // Music and one-shots are started by different calls, so the same broken file is tried through
    // both.
    for (const bool music : {false, true})
    {
        // The file is there and begins like a WAV, so it is found and fails only when it is
        // decoded.
        WriteFile("Collect.wav", "RIFF, but then no sound at all");
        LogCapture log;
        Audio audio(Directory());
        ASSERT_TRUE(audio.HasDevice());
        // The second try must stay quiet. Log and Audio are made anew in each round, so the music
        // round has to report the file again.
        for (int i = 0; i < 2; ++i)
        {
            if (music)
                audio.PlayMusic("Collect");
            else
                audio.PlayOneShot("Collect", 0.1f, 2.0f);
        }
        EXPECT_EQ(Mix_Playing(-1), 0) << music;
        EXPECT_EQ(Mix_PlayingMusic(), 0) << music;
        ASSERT_EQ(log.Lines.size(), 1u) << music;
        EXPECT_NE(log.Lines[0].find(Directory() + "/Collect.wav"), std::string::npos) << log.Lines[0];
    }
}

TEST_F(AudioTest, TheGamesClipsLoadAndItsMusicLoops)
{
    // Takes the clip names from the game's own assets, so a name without a readable file fails
    // here.
    const Common::AudioClipsStorage clips = Common::AudioClipsStorage::Load(PETSHOP_ASSETS_DIR);
    LogCapture log;
    Audio audio(std::string(PETSHOP_ASSETS_DIR) + "/audio");
    ASSERT_TRUE(audio.HasDevice());
    for (const std::string& clip : {clips.ButtonClick(), clips.Open(), clips.Collect(), clips.PerfectProduce(),
                                    clips.InstantProduce(), clips.TakeOrder()})
    {
        EXPECT_TRUE(audio.Load(clip)) << clip;
        audio.PlayOneShot(clip, 0.2f, 2.0f);
    }
    // Not counted as playing: the shortest may already have ended on a busy machine.
    audio.PlayMusic(clips.Ambient());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
}

TEST(AudioResample, PitchChangesLengthAndKeepsChannelsApart)
{
    // A stereo ramp: left counts up by 100 per frame, right is its negative, so any mixing of
    // the channels or misplaced frame shows.
    std::vector<std::int16_t> stereo;
    for (int f = 0; f < 100; ++f)
    {
        // The largest value is 99 * 100 = 9900, well within 16 bits.
        stereo.push_back(static_cast<std::int16_t>(f * 100));
        stereo.push_back(static_cast<std::int16_t>(-f * 100));
    }
    struct Case
    {
        float pitch;
        std::size_t frames;
    };
    // The frame count is 100 divided by the pitch, so 1.25 gives 80.
    for (const Case& c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}, Case{1.25f, 80}})
    {
        const auto out = Audio::ResampleForPitch(stereo, 2, c.pitch);
        // The two channels alternate in one array, so its size is twice the number of frames.
        ASSERT_EQ(out.size(), c.frames * 2) << c.pitch;
        for (std::size_t f = 0; f < c.frames; ++f)
        {
            // Frame f reads the source at f * pitch, between frames by straight interpolation,
            // and holds the last frame past the end.
            const double expected = std::min(static_cast<double>(f) * c.pitch, 99.0) * 100.0;
            // At pitch 1.25, frame 1 reads the source at 1.25 and expects 125. At pitch 0.5, the
            // last frame, 199, would read at 99.5 and is held at 99, giving 9900. The tolerance of
            // one leaves room for rounding to whole samples.
            ASSERT_NEAR(out[2 * f], expected, 1.0) << "pitch " << c.pitch << " frame " << f;
            // Exact, with no tolerance: both channels have to be rounded alike on either side of
            // zero.
            ASSERT_EQ(out[2 * f + 1], -out[2 * f]);
        }
    }
    // A pitch of zero has no finite length, so it gives nothing, as does an empty source.
    EXPECT_TRUE(Audio::ResampleForPitch(stereo, 2, 0.0f).empty());
    EXPECT_TRUE(Audio::ResampleForPitch({}, 2, 1.0f).empty());
}
