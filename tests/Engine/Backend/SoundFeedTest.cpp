/*
 * Drives audio sources in a small scene and checks which calls the feed makes on a sound output
 * that only records them. Sources note what was asked of them, CatchUp turns the news into output
 * calls, and each test compares one frame's calls, in order, with the expected lines. One-shots
 * are sent once each, while a looping source is treated as the music, with calls only when
 * something about it changes.
 */
#include "Engine/Backend/SoundFeed.h"

#include "Engine/AudioSource.h"
#include "Engine/Backend/ISoundOutput.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Backend;

namespace
{
// Writes down every call, one line each.
struct Recorder : ISoundOutput
{
    std::vector<std::string> Calls;

    void PlayOneShot(const std::string& clip, float volume, float pitch) override
    {
        // A stream prints floats in short form, so 0.8f * 0.5f reads "0.4" and 2.0f reads "2";
        // std::to_string would add trailing zeros and break the comparisons.
        std::ostringstream line;
        line << "shot " << clip << " " << volume << " " << pitch;
        Calls.push_back(line.str());
    }
    void PlayMusic(const std::string& clip) override { Calls.push_back("music " + clip); }
    void StopMusic() override { Calls.push_back("stop"); }
    void SetMusicVolume(float volume) override
    {
        std::ostringstream line;
        line << "volume " << volume;
        Calls.push_back(line.str());
    }

    // What was asked since the last look.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // Swapping with an empty list also clears Calls, so the next look starts afresh.
        taken.swap(Calls);
        return taken;
    }
};

// Output has to be declared before Feed, which is built from it; members are also destroyed in
// reverse, so Feed goes first.
struct Sounds
{
    Scene World{"Sounds"};
    Recorder Output;
    SoundFeed Feed{Output};

    AudioSource& Add(const std::string& name, const std::string& clip = "", bool loop = false)
    {
        AudioSource& source = World.CreateGameObject(name).AddComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(loop);
        return source;
    }

    std::vector<std::string> Frame()
    {
        Feed.CatchUp();
        return Output.Take();
    }
};

using Calls = std::vector<std::string>;
} // namespace

TEST(SoundFeed, OneShotsPlayOnceEachAtTheirVolumeAndPitch)
{
    Sounds s;
    AudioSource& sounds = s.Add("Sounds");
    sounds.SetVolume(0.8f);
    sounds.SetPitch(2.0f);
    sounds.PlayOneShot("Collect", 0.5f);
    // Pitch is fixed when a shot is asked for, so this change must not reach "Collect", still
    // waiting for the frame. Its volume is 0.8 * 0.5 = 0.4.
    sounds.SetPitch(1.0f);
    sounds.PlayOneShot("Click");
    EXPECT_EQ(s.Frame(), (Calls{"shot Collect 0.4 2", "shot Click 0.8 1"}));
    EXPECT_EQ(s.Frame(), Calls{}) << "a record is played once";

    sounds.SetMute(true);
    sounds.PlayOneShot("Collect");
    // Unmuting before the frame must not bring the shot back: mute counts at the moment of the
    // request.
    sounds.SetMute(false);
    AudioSource& jingle = s.Add("Jingle", "Open");
    jingle.SetVolume(0.5f);
    jingle.Play();
    EXPECT_EQ(s.Frame(), Calls{"shot Open 0.5 1"}) << "a muted shot is silent; a Play that does not loop is a shot";
}

TEST(SoundFeed, SourcesSwitchedOffOrMadeSinceStillHaveTheirRecordsPlayed)
{
    Sounds s;
    AudioSource& first = s.Add("First");
    first.PlayOneShot("A");
    first.PlayOneShot("B");
    EXPECT_EQ(s.Frame().size(), 2u);

    // Played, then switched off within the same frame.
    first.PlayOneShot("C");
    first.Owner().SetActive(false);
    EXPECT_EQ(s.Frame(), Calls{"shot C 1 1"});

    // A new source has fewer records than the old one had when it was last seen.
    GameObject::Destroy(first.Owner());
    AudioSource& second = s.Add("Second");
    second.PlayOneShot("D");
    // First had made three records and Second has one, so a count carried over from First would
    // hide D.
    EXPECT_EQ(s.Frame(), Calls{"shot D 1 1"});
}

TEST(SoundFeed, ALoopIsTheMusicUntilItsSourceStops)
{
    struct Case
    {
        const char* Name;
        void (*End)(AudioSource&);
    };
    const Case cases[] = {
        {"stopped", [](AudioSource& music) { music.Stop(); }},
        {"disabled", [](AudioSource& music) { music.SetEnabled(false); }},
        {"deactivated", [](AudioSource& music) { music.Owner().SetActive(false); }},
        {"destroyed", [](AudioSource& music) { GameObject::Destroy(music.Owner()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A fresh scene for each case, since the endings leave the source stopped, switched off or
        // destroyed.
        Sounds s;
        AudioSource& music = s.Add("Music", "Ambient", true);
        music.SetVolume(0.7f);
        music.Play();
        // The volume goes out before the clip, so the music starts at the right level.
        EXPECT_EQ(s.Frame(), (Calls{"volume 0.7", "music Ambient"}));
        EXPECT_EQ(s.Frame(), Calls{});
        c.End(music);
        EXPECT_EQ(s.Frame(), Calls{"stop"});
        EXPECT_EQ(s.Frame(), Calls{});
    }
}

TEST(SoundFeed, TheMusicFollowsItsSourcesVolumeAndMute)
{
    Sounds s;
    AudioSource& music = s.Add("Music", "Ambient", true);
    music.Play();
    EXPECT_EQ(s.Frame(), (Calls{"volume 1", "music Ambient"}));
    music.SetVolume(0.25f);
    EXPECT_EQ(s.Frame(), Calls{"volume 0.25"});
    music.SetMute(true);
    // Mute sends volume 0 rather than a stop, so unmuting needs only the volume again and no
    // restart of the clip.
    EXPECT_EQ(s.Frame(), Calls{"volume 0"});
    music.SetMute(false);
    EXPECT_EQ(s.Frame(), Calls{"volume 0.25"});
    EXPECT_EQ(s.Frame(), Calls{});
}

TEST(SoundFeed, TheNewestLoopTakesOverTheMusic)
{
    Sounds s;
    AudioSource& shop = s.Add("Shop", "Ambient", true);
    AudioSource& boss = s.Add("Boss", "Fanfare", true);
    shop.Play();
    // Takes and drops the calls that started Shop's music, leaving only the takeover for the next
    // check.
    s.Frame();
    boss.Play();
    // The takeover needs no "stop" in between, and the volume is sent again although it is still
    // 1.
    EXPECT_EQ(s.Frame(), (Calls{"volume 1", "music Fanfare"}));
    // The first source no longer owns the music: stopping it leaves the music alone.
    shop.Stop();
    EXPECT_EQ(s.Frame(), Calls{});
    boss.Stop();
    EXPECT_EQ(s.Frame(), Calls{"stop"});
}
