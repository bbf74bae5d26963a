/*
 * Checks how the audio manager drives two audio sources and two stored switches, by reading the
 * play records that the sources keep. A test builds a manager over the fixture's sources, clips
 * and preferences, initializes it, calls it as the game would, then compares the record's kind,
 * clip, scale, pitch and volume with what it expects. The sources and preferences are shared by
 * every manager a test makes, so records add up and a switch set through one manager is met by the
 * next.
 */
#include "Common/AudioManager.h"
#include "Common/AudioClipsStorage.h"
#include "Engine/AudioSource.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Scene.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

using Common::AudioClipsStorage;
using Common::AudioManager;
using Engine::AudioSource;
using Kind = Engine::AudioSource::Record::Kind;

namespace
{
// Builds the clip table from JSON in memory, so the file names the tests compare with are fixed
// here: "Collect" gives "collect.ogg", which is what the PlayCollect record must show.
AudioClipsStorage Clips()
{
    return AudioClipsStorage::FromJson(nlohmann::json{{"Ambient", "ambient.ogg"},
                                                      {"ButtonClick", "click.ogg"},
                                                      {"Open", "open.ogg"},
                                                      {"Collect", "collect.ogg"},
                                                      {"PerfectProduce", "perfect.ogg"},
                                                      {"InstantProduce", "instant.ogg"},
                                                      {"TakeOrder", "order.ogg"}},
                                       "clips.json");
}

// The scene's two sources (the sounds one at the scene's own volume) and the stored preferences, which outlive a
// level, so that a second manager is the game after a restart.
class AudioManagerTest : public testing::Test
{
protected:
    static constexpr float SCENE_VOLUME = 0.6f;

    // The caller owns the manager, which is handed pointers into the fixture, so it must go before
    // the fixture does; a local in the test body satisfies that.
    std::unique_ptr<AudioManager> StartLevel()
    {
        auto audio = std::make_unique<AudioManager>(Common::AudioSettings{&Music, &Sounds, &Storage}, Prefs);
        audio->Initialize();
        return audio;
    }

    TestSupport::TempFolder Folder;
    Engine::PlayerPrefs Prefs{Folder / "prefs.json"};
    AudioClipsStorage Storage = Clips();
    Engine::Scene Scene{"Level"};
    AudioSource& Music = Scene.CreateGameObject("Music").AddComponent<AudioSource>();
    // Members are initialized in declaration order, so Scene has to stand above both references.
    // The lambda sets the volume here so that no manager ever meets the source at another one.
    AudioSource& Sounds = [this]() -> AudioSource&
    {
        AudioSource& sounds = Scene.CreateGameObject("Sounds").AddComponent<AudioSource>();
        sounds.SetVolume(SCENE_VOLUME);
        return sounds;
    }();
};
} // namespace

TEST_F(AudioManagerTest, AFirstStartHasMusicAndSoundsOnAndPlaysTheAmbientLoop)
{
    const auto audio = StartLevel();
    EXPECT_EQ(AudioManager::Instance(), audio.get());
    EXPECT_TRUE(audio->MusicActive());
    EXPECT_TRUE(audio->SoundsActive());
    ASSERT_EQ(Music.History().size(), 1u);
    EXPECT_EQ(Music.History()[0].What, Kind::Play);
    EXPECT_EQ(Music.History()[0].Clip, "ambient.ogg");
    EXPECT_TRUE(Music.History()[0].Loop);
    EXPECT_TRUE(Music.IsPlaying());
    EXPECT_FLOAT_EQ(Sounds.Volume(), SCENE_VOLUME);
    // The defaults are in force without being written: a missing key means on.
    EXPECT_FALSE(Prefs.HasKey("MusicActive"));
    EXPECT_FALSE(Prefs.HasKey("SoundsActive"));
}

TEST_F(AudioManagerTest, EachSoundPlaysItsClipOnceAtItsScaleAndPitch)
{
    const auto audio = StartLevel();
    struct Case
    {
        // Holds a pointer to a member function; calling it with the manager as its argument runs
        // that method on it.
        std::function<void(AudioManager&)> play;
        const char* clip;
        float scale;
        float pitch;
    };
    // The collect sound's raised pitch comes first, so a sound that kept it would show.
    const Case cases[] = {
        {&AudioManager::PlayCollect, "collect.ogg", 0.1f, 2.0f},
        {&AudioManager::PlayButtonClick, "click.ogg", 0.5f, 1.0f},
        {&AudioManager::PlayCollect, "collect.ogg", 0.1f, 2.0f},
        {&AudioManager::PlayOpen, "open.ogg", 0.75f, 1.0f},
        {&AudioManager::PlayTakeOrder, "order.ogg", 0.2f, 1.0f},
        {&AudioManager::PlayPerfectProduce, "perfect.ogg", 0.2f, 1.0f},
        {&AudioManager::PlayInstantProduce, "instant.ogg", 0.2f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clip);
        // The count before the call shows that it adds exactly one record, whatever the earlier
        // cases left behind.
        const std::uint64_t before = Sounds.RecordCount();
        c.play(*audio);
        ASSERT_EQ(Sounds.RecordCount(), before + 1);
        const AudioSource::Record& played = Sounds.History().back();
        EXPECT_EQ(played.What, Kind::PlayOneShot);
        EXPECT_EQ(played.Clip, c.clip);
        EXPECT_FLOAT_EQ(played.VolumeScale, c.scale);
        EXPECT_FLOAT_EQ(played.Pitch, c.pitch);
        EXPECT_FLOAT_EQ(played.Volume, SCENE_VOLUME);
    }
    // The one record is the ambient loop begun by Initialize.
    EXPECT_EQ(Music.RecordCount(), 1u) << "sounds never touch the music";
}

TEST_F(AudioManagerTest, SoundsSwitchedOffPlayAtNoVolumeAndComeBackAtTheSceneVolume)
{
    const auto audio = StartLevel();
    audio->SetSoundsActive(false);
    // The fallback is the opposite of the expected value, here and in the later reads, so a key
    // that was never stored fails the check.
    EXPECT_EQ(Prefs.GetInt("SoundsActive", 1), 0);
    EXPECT_EQ(Sounds.Volume(), 0.0f);
    audio->PlayButtonClick();
    EXPECT_EQ(Sounds.History().back().What, Kind::PlayOneShot) << "played on, silently";
    EXPECT_EQ(Sounds.History().back().Volume, 0.0f);

    audio->SetSoundsActive(true);
    EXPECT_EQ(Prefs.GetInt("SoundsActive", 0), 1);
    EXPECT_EQ(Sounds.Volume(), SCENE_VOLUME);

    audio->SetSoundsActive(false);
    const auto restarted = StartLevel();
    EXPECT_FALSE(restarted->SoundsActive());
    EXPECT_EQ(Sounds.Volume(), 0.0f);
}

TEST_F(AudioManagerTest, MusicSwitchedOffStaysSilentAfterARestartUntilSwitchedOn)
{
    // The manager is a temporary, gone at the end of this statement; what stays is the stored
    // switch and the state of the source.
    StartLevel()->SetMusicActive(false);
    EXPECT_EQ(Prefs.GetInt("MusicActive", 1), 0);
    EXPECT_FALSE(Music.Enabled());
    EXPECT_FALSE(Music.IsPlaying());

    // A new scene gives a music source with an empty history, so the zero count below proves that
    // Initialize started nothing. The scene is declared before the manager and so outlives it.
    Engine::Scene restartedScene("Level");
    AudioSource& music = restartedScene.CreateGameObject("Music").AddComponent<AudioSource>();
    AudioManager restarted(Common::AudioSettings{&music, &Sounds, &Storage}, Prefs);
    restarted.Initialize();
    EXPECT_FALSE(restarted.MusicActive());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.RecordCount(), 0u);

    restarted.SetMusicActive(true);
    EXPECT_EQ(Prefs.GetInt("MusicActive", 0), 1);
    EXPECT_TRUE(music.IsPlaying());
    ASSERT_EQ(music.RecordCount(), 1u);
    EXPECT_EQ(music.History()[0].Clip, "ambient.ogg");
    EXPECT_TRUE(music.History()[0].Loop);
}

TEST_F(AudioManagerTest, SettingASwitchToItsValueStoresAndPlaysNothing)
{
    const auto audio = StartLevel();
    audio->SetMusicActive(true);
    audio->SetSoundsActive(true);
    EXPECT_FALSE(Prefs.HasKey("MusicActive"));
    EXPECT_FALSE(Prefs.HasKey("SoundsActive"));
    // Still the single play from the start: setting the switch to on again does not restart the
    // loop.
    EXPECT_EQ(Music.RecordCount(), 1u);
    EXPECT_EQ(Sounds.RecordCount(), 0u);
}

TEST_F(AudioManagerTest, WithoutSourcesOrClipsNothingPlays)
{
    AudioManager bare(Common::AudioSettings{}, Prefs);
    bare.Initialize();
    // Both directions of the music switch are tried with no source to act on, and it ends on, so
    // the silence of the next manager's music comes from its absent clips.
    bare.SetMusicActive(false);
    bare.SetMusicActive(true);
    bare.SetSoundsActive(false);
    bare.PlayCollect();
    EXPECT_EQ(AudioManager::Instance(), &bare);

    AudioManager noClips(Common::AudioSettings{&Music, &Sounds, nullptr}, Prefs);
    noClips.Initialize();
    // A switched-off sound would still leave a record at volume 0, so an empty history here comes
    // from the absent storage, not from the switch turned off above.
    noClips.PlayButtonClick();
    EXPECT_EQ(Music.RecordCount(), 0u);
    EXPECT_EQ(Sounds.RecordCount(), 0u);
}
