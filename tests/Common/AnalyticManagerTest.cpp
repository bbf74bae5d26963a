/*
 * Checks the events the manager raises and the lines it writes to analytics.jsonl, one JSON object
 * each. The fixture gives it a real application, preferences and clock over a temporary folder,
 * and each Launch stands for one start of the game on the same installation. Events reach the
 * tests by two ways, the subscription that fills Events and the file on disk, so a failure in one
 * can be told from the other.
 */
#include "Common/AnalyticManager.h"
#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/PlayerPrefs.h"

#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using Common::AnalyticManager;
using Common::AnalyticsEvent;
namespace fs = std::filesystem;

namespace
{
Engine::Application::Settings InFolder(const fs::path& folder)
{
    Engine::Application::Settings settings;
    settings.DataPath = folder;
    return settings;
}

// The whole run's services, with every event the manager raises.
class AnalyticManagerTest : public testing::Test
{
protected:
    // Advances in steps of 0.05 s and then by what is left, so the whole time passes: 0.12 s runs
    // as 0.05, 0.05 and 0.02.
    void Run(double seconds)
    {
        for (; seconds > 0.05; seconds -= 0.05)
            Clock.Advance(0.05);
        Clock.Advance(seconds);
    }
    // A second call replaces the manager but keeps App, Prefs and Clock, as a restart would find
    // them. Events is not cleared, so it collects across launches.
    AnalyticManager& Launch()
    {
        Manager.emplace(App, Prefs, Clock);
        // Subscribed before Initialize, which already raises the launch event.
        Listening = Manager->EventAssembled.SubscribeScoped([this](const AnalyticsEvent& e) { Events.push_back(e); });
        Manager->Initialize();
        return *Manager;
    }

    // Declared first because the paths below come from it, and destroyed last, once the objects
    // using the folder are gone.
    TestSupport::TempFolder Folder;
    Engine::Application App{InFolder(Folder / "data"), [](std::string_view) { return std::nullopt; }};
    Engine::PlayerPrefs Prefs{Folder / "prefs.json"};
    Engine::Clock Clock;
    std::optional<AnalyticManager> Manager;
    std::vector<AnalyticsEvent> Events;
    // Declared after Events, so the subscription ends before the list it writes to is destroyed.
    Engine::Subscription Listening;
};
} // namespace

TEST_F(AnalyticManagerTest, OnlyTheFirstLaunchAfterInstallationIsAFirstStart)
{
    Launch();
    Launch();
    const std::vector<AnalyticsEvent> expected = {
        {"01_appLaunch", {{"step_name", "01_appLaunch"}, {"first_start", 1}}},
        {"01_appLaunch", {{"step_name", "01_appLaunch"}, {"first_start", 0}}},
    };
    EXPECT_EQ(Events, expected);
    // The default of 1 would come back if nothing had been stored, so 0 proves that the launch was
    // recorded.
    EXPECT_EQ(Prefs.GetInt("01_appLaunch", 1), 0);
    // Compares the exact text: the second launch appends to the first one's file, with the keys in
    // the order they were given.
    EXPECT_EQ(TestSupport::ReadAll(Folder / "data" / "analytics.jsonl"),
              R"({"event":"01_appLaunch","parameters":{"step_name":"01_appLaunch","first_start":1}})"
              "\n"
              R"({"event":"01_appLaunch","parameters":{"step_name":"01_appLaunch","first_start":0}})"
              "\n");
}

TEST_F(AnalyticManagerTest, ALevelsFinishCountsTheWholeGameSecondsSinceItsStart)
{
    AnalyticManager& analytics = Launch();
    // The fraction is dropped, not rounded: 3.5 s is reported as 3.
    Run(3.5);
    analytics.LevelPassed("Level0"); // no level started yet: counted from the start of the run
    analytics.LevelStarted("Level1");
    // Just under 43 s must still count as 42. The ten seconds at time scale 0 that follow add
    // nothing.
    Run(42.99);
    Clock.SetTimeScale(0.0f); // an advertisement stops the game clock
    Run(10.0);
    analytics.LevelPassed("Level1");
    analytics.RatedUs(true);
    analytics.RatedUs(false);
    const std::vector<AnalyticsEvent> expected = {
        {"level_finish", {{"level_name", "Level0"}, {"result", "win"}, {"time", 3}}},
        {"level_start", {{"level_name", "Level1"}}},
        {"level_finish", {{"level_name", "Level1"}, {"result", "win"}, {"time", 42}}},
        {"rate_us", {{"rate_result", 5}}},
        {"rate_us", {{"rate_result", 0}}},
    };
    // Skips the first event, which is the launch.
    EXPECT_EQ(std::vector<AnalyticsEvent>(Events.begin() + 1, Events.end()), expected);
    const std::string lines = TestSupport::ReadAll(Folder / "data" / "analytics.jsonl");
    EXPECT_NE(lines.find(R"({"event":"level_finish","parameters":{"level_name":"Level1","result":"win","time":42}})"
                         "\n"),
              std::string::npos);
}

TEST_F(AnalyticManagerTest, AnEventThatCannotBeWrittenIsSwallowed)
{
    // A plain file takes the name of the data folder, so the events file cannot be created inside
    // it.
    TestSupport::WriteAll(Folder / "data", "a file where the folder should be");
    EXPECT_NO_THROW(Launch().LevelStarted("Level1"));
    // The launch and the level start both reach subscribers although neither could be written.
    EXPECT_EQ(Events.size(), 2u);
    EXPECT_EQ(Prefs.GetInt("01_appLaunch", 1), 0);
}

// A long-played game keeps at most the current file and the one before: a full file becomes the
// old one (replacing an older one) and the next event starts a new file.
TEST_F(AnalyticManagerTest, TheEventsFileTurnsOverAtItsLimitKeepingOneOldFile)
{
    AnalyticManager& manager = Launch();
    const fs::path current = Folder / "data" / std::string(AnalyticManager::FILE_NAME);
    const fs::path old = Folder / "data" / std::string(AnalyticManager::OLD_FILE_NAME);
    TestSupport::WriteAll(old, "an older file\n");
    // Filled to exactly the limit, MAX_FILE_BYTES - 1 letters and a newline, so the next event has
    // to start a new file. The launch event written earlier is overwritten.
    TestSupport::WriteAll(current, std::string(AnalyticManager::MAX_FILE_BYTES - 1, 'x') + "\n");

    manager.LevelStarted("Level1");
    // The size tells the two candidates apart: the short "an older file" has been replaced by the
    // full one.
    EXPECT_EQ(fs::file_size(old), AnalyticManager::MAX_FILE_BYTES) << "the full file was kept whole";
    const std::string fresh = TestSupport::ReadAll(current);
    EXPECT_NE(fresh.find("level_start"), std::string::npos) << fresh;
    // One newline means one event, so nothing of the full file was carried over.
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '\n'), 1);

    manager.LevelStarted("Level2");
    EXPECT_EQ(fs::file_size(old), AnalyticManager::MAX_FILE_BYTES) << "a file under the limit goes on";
    const std::string both = TestSupport::ReadAll(current);
    EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 2);
}
