/*
 * Checks a sound source that makes no sound itself but writes numbered records of what should be
 * heard, for a backend to follow. Each record copies the settings as they were at the call, so
 * later changes don't reach back into it. A source that is disabled, or whose object is inactive,
 * takes no play calls, and being switched off stops what was playing.
 */
#include "Engine/AudioSource.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

using Kind = AudioSource::Record::Kind;

TEST(AudioSource, RecordsWhatItPlaysWithTheSettingsOfTheMoment)
{
    Scene scene("Test");
    AudioSource& source = scene.CreateGameObject("Sounds").AddComponent<AudioSource>();
    source.SetVolume(0.8f);
    source.SetPitch(2.0f);
    source.PlayOneShot("Collect", 0.1f);
    EXPECT_FALSE(source.IsPlaying()); // one-shots are fire and forget
    source.SetClip("Ambient");
    source.SetLoop(true);
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    source.Stop(); // nothing left to stop

    // The second Stop found nothing playing and left no record, so there are three and not four.
    ASSERT_EQ(source.History().size(), 3u);
    const auto& shot = source.History()[0];
    EXPECT_EQ(shot.What, Kind::PlayOneShot);
    EXPECT_EQ(shot.Clip, "Collect");
    // Volume and scale are kept apart as 0.8 and 0.1; multiplying them is left to whoever plays
    // the record.
    EXPECT_FLOAT_EQ(shot.Volume, 0.8f);
    EXPECT_FLOAT_EQ(shot.VolumeScale, 0.1f);
    EXPECT_FLOAT_EQ(shot.Pitch, 2.0f);
    // Looping was switched on after this shot, so its record must still say false.
    EXPECT_FALSE(shot.Loop);
    const auto& music = source.History()[1];
    EXPECT_EQ(music.What, Kind::Play);
    EXPECT_EQ(music.Clip, "Ambient");
    EXPECT_TRUE(music.Loop);
    EXPECT_TRUE(music.Mute);
    EXPECT_EQ(source.History()[2].What, Kind::Stop);
    EXPECT_EQ(source.History()[2].Sequence, 3u);

    // Values out of range are pulled to the nearest limit and not refused: 3 becomes 1 and -9
    // becomes -3.
    source.SetVolume(3.0f);
    source.SetPitch(-9.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), -3.0f);
}

TEST(AudioSource, ADisabledOrInactiveSourceStaysSilentAndDisablingStopsIt)
{
    Scene scene("Test");
    GameObject& holder = scene.CreateGameObject("Music");
    AudioSource& music = holder.AddComponent<AudioSource>();
    music.SetClip("Ambient");
    music.SetLoop(true);

    // Music switched off before the ambient loop starts: nothing plays until it is on again.
    music.SetEnabled(false);
    // Calls made while disabled are dropped without a trace, so they can't be replayed later.
    music.Play();
    music.PlayOneShot("Click");
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.History().empty());
    music.SetEnabled(true);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());

    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    // Disabling has to write a Stop, or a backend that reads only the records would let the loop
    // run on.
    EXPECT_EQ(music.History().back().What, Kind::Stop);

    music.SetEnabled(true);
    music.Play();
    holder.SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying());

    holder.SetActive(true);
    // With this set, switching the object off and on again starts the clip without a call to Play.
    music.SetPlayOnAwake(true);
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    music.SetLoop(false);
    // With looping off, word that the clip has ended is enough to clear the playing state.
    music.NotifyFinished();
    EXPECT_FALSE(music.IsPlaying());
}

TEST(AudioSource, HistoryKeepsTheLatestRecordsNumberedSoABackendCanCatchUp)
{
    Scene scene("Test");
    AudioSource& source = scene.CreateGameObject("Sounds").AddComponent<AudioSource>();
    for (int i = 0; i < 100; ++i)
        source.PlayOneShot("Click");
    EXPECT_EQ(source.History().size(), AudioSource::HISTORY_LIMIT);
    EXPECT_EQ(source.RecordCount(), 100u);
    // Old records go from the front, and the numbers stay with their records. With a limit of 10,
    // for example, 91 to 100 would remain, hence the + 1.
    EXPECT_EQ(source.History().front().Sequence, 100u - AudioSource::HISTORY_LIMIT + 1);
    EXPECT_EQ(source.History().back().Sequence, 100u);
}
