#include "Common/FPSCounter.h"
#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Common::FPSCounter;

namespace
{
Engine::Application::Settings Version(std::string version)
{
    Engine::Application::Settings settings;
    settings.Version = std::move(version);
    settings.DataPath = std::filesystem::temp_directory_path();
    return settings;
}

// A scene stepped by hand at a given rate, the counter made at the moment the test chooses.
class FPSCounterTest : public testing::Test
{
protected:
    FPSCounter& Place() { return Scene.CreateGameObject("FPS").AddComponent<FPSCounter>(Clock, App, Screen); }
    void Frames(int count, double framesPerSecond)
    {
        for (int i = 0; i < count; ++i)
        {
            Clock.Advance(1.0 / framesPerSecond);
            Scene.UpdateBehaviours(Clock.Frame());
        }
    }

    Engine::Clock Clock;
    Engine::Application App{Version("0.1.0"), [](std::string_view) { return std::nullopt; }};
    Engine::Screen Screen{540, 1030};
    Engine::Scene Scene{"Start"};
};
} // namespace

TEST_F(FPSCounterTest, AtSixtyFramesASecondItShowsSixtyAfterTheFirstHalfSecond)
{
    FPSCounter& counter = Place();
    Frames(29, 60.0);
    EXPECT_EQ(counter.CurrentFPS(), 0);
    Frames(1, 60.0);
    EXPECT_EQ(counter.CurrentFPS(), 60);
    EXPECT_EQ(counter.Text(), "60 v0.1.0");
    Frames(30 * 200, 60.0);
    EXPECT_EQ(counter.CurrentFPS(), 60) << "periods do not drift over minutes";
}

// The label's own "v0." is the major version, so the application's leading "0." is not written twice; a version
// without one is taken as already written after the major.
TEST(FPSCounterVersionTest, TheLabelWritesTheVersionAfterItsOwnMajorZero)
{
    struct Case
    {
        const char* version;
        const char* label;
    };
    const Case cases[] = {{"0.1.0", "60 v0.1.0"},
                          {"0.12", "60 v0.12"},
                          {"0.0.3", "60 v0.0.3"},
                          {"12", "60 v0.12"},
                          {"10.2", "60 v0.10.2"}};
    for (const Case& c : cases)
    {
        Engine::Clock clock;
        Engine::Application app{Version(c.version), [](std::string_view) { return std::nullopt; }};
        Engine::Screen screen{540, 960};
        Engine::Scene scene{"Start"};
        FPSCounter& counter = scene.CreateGameObject("FPS").AddComponent<FPSCounter>(clock, app, screen);
        for (int i = 0; i < 30; ++i)
        {
            clock.Advance(1.0 / 60.0);
            scene.UpdateBehaviours(clock.Frame());
        }
        EXPECT_EQ(counter.Text(), c.label) << "version '" << c.version << "'";
    }
}

TEST_F(FPSCounterTest, EachPeriodShowsTheRateOfItsOwnFramesInRealTime)
{
    Frames(7, 60.0); // the counter starts its first period when it is placed
    FPSCounter& counter = Place();
    Clock.SetTimeScale(0.0f); // the game clock stops; the real one does not
    struct Case
    {
        double rate;
        int frames;
    };
    const Case cases[] = {{30.0, 15}, {144.0, 72}, {10.0, 5}, {60.0, 30}};
    for (const Case& c : cases)
    {
        Frames(c.frames - 1, c.rate);
        const int before = counter.CurrentFPS();
        Frames(1, c.rate);
        EXPECT_NE(before, static_cast<int>(c.rate)) << c.rate;
        EXPECT_EQ(counter.CurrentFPS(), static_cast<int>(c.rate)) << c.rate;
    }
}

TEST_F(FPSCounterTest, TheLabelIsRedAtTheLowerLeftWithAFontFromTheScreenHeight)
{
    const FPSCounter::Label label = Place().GetLabel();
    EXPECT_EQ(label.Text, "0 v0.1.0");
    EXPECT_EQ(label.FontSize, 25); // 1030 x 0.025 = 25.75, cut
    EXPECT_EQ(label.Area, Engine::Rect(40.0f, 0.0f, 0.0f, 1030.0f));
    EXPECT_EQ(label.Color, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(label.Alignment, Engine::Text::Anchor::LowerLeft);
}

// The label stays hidden until asked for; the switch is stored, so the next start shows it
// again, and while shown the label follows each period's rate.
TEST_F(FPSCounterTest, TheLabelIsOffUntilSwitchedOnAndTheSwitchIsStored)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "fps-counter-prefs-test.json";
    std::filesystem::remove(file);
    Engine::GameObject& labelObject = Scene.CreateGameObject("Label");
    auto& label = labelObject.AddComponent<Engine::Text>();
    {
        Engine::PlayerPrefs prefs(file);
        FPSCounter& counter = Scene.CreateGameObject("FPS").AddComponent<FPSCounter>(Clock, App, Screen);
        counter.SetPrefs(&prefs);
        counter.SetLabel(&label);
        EXPECT_FALSE(counter.IsShown());
        EXPECT_FALSE(labelObject.ActiveSelf());
        counter.Toggle();
        EXPECT_TRUE(labelObject.ActiveSelf());
        Frames(30, 60.0);
        EXPECT_EQ(label.GetText(), "60 v0.1.0");
    }
    Engine::PlayerPrefs stored(file);
    EXPECT_EQ(stored.GetInt(FPSCounter::SHOWN_PREF), 1);
    FPSCounter& again = Scene.CreateGameObject("Next").AddComponent<FPSCounter>(Clock, App, Screen);
    again.SetPrefs(&stored);
    EXPECT_TRUE(again.IsShown());
    again.SetShown(false);
    EXPECT_EQ(Engine::PlayerPrefs(file).GetInt(FPSCounter::SHOWN_PREF, 1), 0);
    std::filesystem::remove(file);
}
