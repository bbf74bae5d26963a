/*
 * Drives Vibrator with haptics that play nothing real, preferences kept in a temporary folder and
 * a clock advanced by hand. Time moves only in Frames, a sixtieth of a second per step, so calls
 * with no Frames between them fall at the same game time. Each test calls Initialize before it
 * taps or switches, and a stored preference has to be set before that call.
 */
#include "Common/Vibrator.h"
#include "Common/HeadlessHaptics.h"
#include "Engine/Clock.h"
#include "Engine/PlayerPrefs.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Common::HeadlessHaptics;
using Common::Vibrator;

namespace
{
// Haptics that fail to play while told to.
class FailingHaptics final : public Common::IHaptics
{
public:
    bool Failing = true;
    int Played = 0;
    bool IsSupported() override { return true; }
    void SetHapticsActive(bool) override {}
    void PlayMediumImpact() override
    {
        // Throwing before the count means Played holds only the taps that succeeded.
        if (Failing)
            throw std::runtime_error("the motor is busy");
        ++Played;
    }
};

class VibratorTest : public testing::Test
{
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Clock.Advance(1.0 / 60.0);
    }

    TestSupport::TempFolder Folder;
    Engine::PlayerPrefs Prefs{Folder / "prefs.json"};
    Engine::Clock Clock;
    HeadlessHaptics Haptics;
    // Declared last because it is built from the three members above, which therefore exist before
    // it and outlive it.
    Common::Vibrator Taps{Haptics, Prefs, Clock};
};
} // namespace

TEST_F(VibratorTest, TapsAreAFifthOfASecondOfGameTimeApart)
{
    Taps.Initialize();
    EXPECT_TRUE(Taps.VibratorActive());
    EXPECT_TRUE(Haptics.Active());
    // Asked every frame at 60 frames per second for a second: frames 0, 12, 24, 36, 48 and 60 tap, although twelve
    // sixtieths add up to a hair under 0.2 s.
    for (int frame = 0; frame <= 60; ++frame)
    {
        Taps.Vibrate();
        Frames(1);
    }
    EXPECT_EQ(Haptics.Taps(), 6);

    Clock.SetTimeScale(0.0f); // the game clock stands still
    Frames(60);
    Taps.Vibrate();
    EXPECT_EQ(Haptics.Taps(), 6);
}

TEST_F(VibratorTest, SupportIsAskedOnceAtTheFirstTap)
{
    HeadlessHaptics none(false);
    Common::Vibrator vibrator(none, Prefs, Clock);
    vibrator.Initialize();
    EXPECT_EQ(none.SupportQueries(), 0);
    for (int i = 0; i < 3; ++i)
    {
        vibrator.Vibrate();
        // Half a second passes per round, well over the 0.2 s spacing, so the spacing cannot be
        // what keeps the query count at one.
        Frames(30);
    }
    EXPECT_EQ(none.Taps(), 0);
    EXPECT_EQ(none.SupportQueries(), 1);
}

TEST_F(VibratorTest, SwitchingOnIsStoredAndConfirmedWithATapUnlessOneWasJustGiven)
{
    Prefs.SetInt("VibratorActive", 0);
    Taps.Initialize();
    EXPECT_FALSE(Taps.VibratorActive());
    EXPECT_FALSE(Haptics.Active());
    Taps.Vibrate();
    EXPECT_EQ(Haptics.Taps(), 0) << "nothing is felt while off";

    Frames(12);
    Taps.SetVibratorActive(true);
    // The fallback here and in the later check is the opposite of the expected value, so a missing
    // key fails the test.
    EXPECT_EQ(Prefs.GetInt("VibratorActive", 0), 1);
    EXPECT_TRUE(Haptics.Active());
    EXPECT_EQ(Haptics.Taps(), 1);

    Taps.SetVibratorActive(false);
    EXPECT_EQ(Prefs.GetInt("VibratorActive", 1), 0);
    Taps.SetVibratorActive(true);
    EXPECT_EQ(Haptics.Taps(), 1) << "within a fifth of a second of the last tap";
}

TEST_F(VibratorTest, SettingTheSwitchToItsValueStoresAndPlaysNothing)
{
    Taps.Initialize();
    Taps.SetVibratorActive(true);
    EXPECT_FALSE(Prefs.HasKey("VibratorActive"));
    EXPECT_EQ(Haptics.Taps(), 0);
}

TEST_F(VibratorTest, AHapticThatFailsIsSwallowedAndStillCountsForTheSpacing)
{
    FailingHaptics failing;
    Common::Vibrator vibrator(failing, Prefs, Clock);
    vibrator.Initialize();
    EXPECT_NO_THROW(vibrator.Vibrate());
    failing.Failing = false;
    // No game time has passed since the failed tap, so this one falls inside its 0.2 s and is
    // dropped although the motor works again.
    vibrator.Vibrate();
    EXPECT_EQ(failing.Played, 0);
    Frames(12);
    vibrator.Vibrate();
    EXPECT_EQ(failing.Played, 1);
}
