/*
 * Runs the whole game from its start scene to check how levels are loaded, swapped and remembered.
 * Start builds a game over a data folder that stays the same within a test, so starting again acts
 * as a restart of the application. Loading goes on across frames, so tests step the game and watch
 * the manager, the open scenes and the loading screen. The stored level index is read back from
 * the file, to see what a later run would find.
 */
#include "Core/Level/LoadLevelManager.h"

#include "Common/AnalyticManager.h"
#include "Common/Game.h"
#include "Core/Level/LevelContext.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneOperation.h"
#include "Engine/UI/CanvasGroup.h"
#include "Support/TempFolder.h"
#include "UI/LoadingUI.h"

#include "Support/Required.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Core::Level::LoadLevelManager;

namespace
{
constexpr double FRAME = 1.0 / 60.0;
const std::filesystem::path DATA = PETSHOP_TEST_DATA_DIR;

// The game as it starts on a device: start scene, project, then the stored level, over one data
// folder that outlives each run so a test can restart it.
class LoadLevelManagerTest : public ::testing::Test
{
protected:
    Common::Game& Start(const std::string& levelsFile = "ThreeLevels.json")
    {
        // The old game is gone before the new one is built, so two games never use the data folder
        // at once.
        _game.reset();
        // The random source is shared by the whole process, so it is seeded again to make each
        // start repeatable.
        Engine::Random::Shared().Seed(Engine::Random::DEFAULT_SEED);
        Common::Game::Settings settings;
        settings.AssetsFolder = DATA;
        settings.LevelsFile = DATA / levelsFile;
        settings.Application.DataPath = _data.Path();
        // Only a pointer is handed over: the clock has to outlive the game.
        settings.WallClock = &_wallClock;
        _game.emplace(std::move(settings));
        return *_game;
    }

    // The index as the next run would read it from storage.
    std::int32_t StoredIndex() const
    {
        // Reads through a new PlayerPrefs on the file, so a value the running game holds only in
        // memory does not count. The fallback of -100 lies outside the list, so a missing key
        // cannot pass for a real index.
        return Engine::PlayerPrefs(_data.Path() / Engine::PlayerPrefs::FILE_NAME)
            .GetInt(LoadLevelManager::CURRENT_LEVEL_INDEX_ID, -100);
    }
    // Stands for what an earlier run left behind, so it is called before Start, which reads the
    // index.
    void Store(std::int32_t index)
    {
        Engine::PlayerPrefs prefs(_data.Path() / Engine::PlayerPrefs::FILE_NAME);
        prefs.SetInt(LoadLevelManager::CURRENT_LEVEL_INDEX_ID, index);
        ASSERT_TRUE(prefs.Save());
    }

    // Looked up on each call because a restart replaces the game, and a reference kept from before
    // would dangle.
    LoadLevelManager& Manager() { return _game->ProjectContainer().Resolve<LoadLevelManager>(); }
    Engine::SceneManager& Scenes() { return _game->Host().Scenes(); }
    UI::LoadingUI& Loading()
    {
        // The search includes inactive objects, as the screen is also asked about once it is
        // hidden.
        return TestSupport::Required(Scenes().FindObjectOfType<UI::LoadingUI>(true), "the loading screen");
    }
    Engine::CanvasGroup& Screen()
    {
        return TestSupport::Required(Scenes().FindObjectOfType<Engine::CanvasGroup>(true), "the loading fade group");
    }
    bool ScreenShown() { return Screen().Owner().ActiveInHierarchy(); }
    bool RenovatingShown()
    {
        return TestSupport::Required(Screen().Owner().FindDescendant("Renovating"), "the renovating mark").ActiveSelf();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            _game->Step(FRAME);
    }
    // Steps through a whole swap and the fade-out after it.
    void FinishSwap()
    {
        // The limit of 600 frames, ten seconds of game time, turns a swap that never ends into a
        // failure instead of a hang.
        for (int i = 0; i < 600 && Manager().IsLoading(); ++i)
            _game->Step(FRAME);
        ASSERT_FALSE(Manager().IsLoading()) << "the swap did not end";
        // Loading ends before the screen has faded, so the fade's frames are stepped too, with two
        // to spare.
        Frames(static_cast<int>(UI::LoadingUI::FADE_DURATION / FRAME) + 2);
    }

    // A text for no level lets a failed comparison print what was found without following a null
    // pointer.
    std::string LoadedName()
    {
        Engine::Scene* scene = Manager().CurrentLoadedLevel();
        return scene != nullptr ? scene->Name() : "<none>";
    }
    // Counts the level scenes open at once, which tells a level that was replaced from one loaded
    // beside the old.
    std::size_t OpenLevels()
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < Scenes().SceneCount(); ++i)
            count += Core::Level::LevelContext::IsLevel(Scenes().GetSceneAt(i)) ? 1 : 0;
        return count;
    }

    TestSupport::TempFolder _data;
    Engine::ManualWallClock _wallClock;
    // Declared last so that it is destroyed first, while the folder and the clock it uses still
    // exist.
    std::optional<Common::Game> _game;
};

bool Logged(const Engine::LogCapture& log, Engine::LogType type, const std::string& text)
{
    return std::any_of(log.Entries().begin(), log.Entries().end(),
                       [&](const Engine::LogEntry& entry)
                       { return entry.Type == type && entry.Message.find(text) != std::string::npos; });
}
} // namespace

TEST_F(LoadLevelManagerTest, TheFirstStartLoadsTheFirstLevelBehindTheLoadingScreenAlone)
{
    Common::Game& game = Start();
    LoadLevelManager& manager = Manager();
    EXPECT_EQ(game.GetApplication().TargetFrameRate(), 60);
    EXPECT_EQ(manager.CurrentLevelIndex(), 0);
    EXPECT_TRUE(ScreenShown());
    EXPECT_FALSE(RenovatingShown());
    EXPECT_TRUE(manager.IsLoading());

    // Nothing is on screen to swap away: the screen is there at once and the level loads at once.
    EXPECT_FLOAT_EQ(Loading().Owner().GetComponentInChildren<Engine::CanvasGroup>(true)->Alpha(), 1.0f);
    Frames(1);
    EXPECT_NE(manager.LoadOperation(), nullptr);

    int loadingFrames = 0;
    for (int i = 0; i < 600 && manager.IsLoading(); ++i)
    {
        game.Step(FRAME);
        const auto& load = manager.LoadOperation();
        // The operation is held only while a load runs, so frames without one are skipped.
        if (load == nullptr)
            continue;
        ++loadingFrames;
        EXPECT_EQ(manager.UnloadOperation(), nullptr);
        if (!load->IsDone())
        {
            // The bar is full once the load reaches LOAD_READY_PROGRESS: at half of that value it
            // stands at 0.5, and beyond it stays at 1.
            EXPECT_FLOAT_EQ(Loading().Progress(),
                            std::min(1.0f, load->Progress() / UI::LoadingUI::LOAD_READY_PROGRESS));
        }
    }
    // Without this the checks in the loop could pass by never having run.
    EXPECT_GT(loadingFrames, 0);
    ASSERT_FALSE(manager.IsLoading());

    ASSERT_NE(manager.CurrentLoadedLevel(), nullptr);
    EXPECT_EQ(LoadedName(), "FirstLevel");
    EXPECT_EQ(Scenes().ActiveScene(), manager.CurrentLoadedLevel());
    ASSERT_NE(game.CurrentLevel(), nullptr);
    EXPECT_EQ(&game.CurrentLevel()->GetScene(), manager.CurrentLoadedLevel());
    // The load is over by now, so this steps just the frames of the fade-out.
    FinishSwap();
    EXPECT_FALSE(ScreenShown());
}

TEST_F(LoadLevelManagerTest, RenovatingStoresTheNextIndexBeforeTheSwapAndReplacesTheLevel)
{
    struct Case
    {
        std::int32_t From;
        std::int32_t To;
        const char* FromScene;
        const char* ToScene;
    };
    const std::vector<Case> cases = {
        {0, 1, "FirstLevel", "SecondLevel"},
        {1, 2, "SecondLevel", "ThirdLevel"},
        // The last level is followed by itself: it loads again.
        {2, 2, "ThirdLevel", "ThirdLevel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.FromScene);
        // Each case begins as a restart at its own index, so it does not depend on how the case
        // before it ended.
        Store(c.From);
        Common::Game& game = Start();
        FinishSwap();
        ASSERT_EQ(LoadedName(), c.FromScene);
        EXPECT_EQ(Manager().Next().SceneName, c.ToScene);

        std::vector<Common::AnalyticsEvent> events;
        // The subscription lasts as long as this variable. It writes to the list declared above
        // it, which is therefore destroyed after it.
        const auto analytics =
            game.ProjectContainer().Resolve<Common::AnalyticManager>().EventAssembled.SubscribeScoped(
                [&events](const Common::AnalyticsEvent& event) { events.push_back(event); });
        std::vector<std::string> unloaded;
        const auto unloading = Scenes().SceneUnloading.SubscribeScoped(
            [&](Engine::Scene& scene)
            {
                // The game's handler ran first: the level's container is gone before its scene.
                EXPECT_EQ(game.FindLevel(scene), nullptr);
                unloaded.push_back(scene.Name());
            });

        // Capturing begins after the start, so only messages of the swap are searched.
        const Engine::LogCapture log;
        Manager().LoadNextLevel();
        // Checked before any frame is stepped: the new index must be on disk before the old level
        // goes, or a restart during the swap would fall back.
        EXPECT_EQ(StoredIndex(), c.To);
        EXPECT_EQ(Manager().CurrentLevelIndex(), c.To);
        ASSERT_EQ(events.size(), 1u);
        // The event names the level that was finished, although the index has already moved on.
        EXPECT_EQ(events[0].Parameters.at(0).second, Common::AnalyticsEvent::Value(std::string(c.FromScene)));
        EXPECT_TRUE(Logged(log, Engine::LogType::Log, "Game finished: level complete true, score 0"));
        EXPECT_TRUE(ScreenShown());
        EXPECT_TRUE(RenovatingShown());
        // A second confirmation during the swap moves nothing.
        Manager().LoadNextLevel();
        EXPECT_EQ(StoredIndex(), c.To);

        FinishSwap();
        // One unload, even after two confirmations. The last level is unloaded as well before it
        // is loaded again.
        EXPECT_EQ(unloaded, std::vector<std::string>{c.FromScene});
        EXPECT_EQ(LoadedName(), c.ToScene);
        EXPECT_EQ(OpenLevels(), 1u);
        ASSERT_NE(game.CurrentLevel(), nullptr);
        EXPECT_EQ(game.CurrentLevel()->GetScene().Name(), c.ToScene);
        EXPECT_EQ(Scenes().ActiveScene(), Manager().CurrentLoadedLevel());
        EXPECT_FALSE(ScreenShown());
    }
}

TEST_F(LoadLevelManagerTest, ARestartDuringTheSwapResumesOnTheNewLevel)
{
    Store(1);
    Start();
    FinishSwap();
    Manager().LoadNextLevel();
    // One frame past the delay, so the game is stopped in the middle of the swap and not while it
    // is still waiting to begin.
    Frames(static_cast<int>(LoadLevelManager::SWAP_DELAY / FRAME) + 1);
    ASSERT_TRUE(Manager().IsLoading());

    // Destroys the running game with its swap unfinished. The stored index, already 2, is what the
    // new run goes by.
    Start();
    EXPECT_EQ(Manager().CurrentLevelIndex(), 2);
    FinishSwap();
    EXPECT_EQ(LoadedName(), "ThirdLevel");
}

TEST_F(LoadLevelManagerTest, EveryChangeOfTheIndexIsClampedAndOnStorageAtOnce)
{
    Start();
    FinishSwap();
    struct Case
    {
        std::int32_t Set;
        std::int32_t Stored;
    };
    // The list has three levels, so the range is 0 to 2: 5 is pulled down to 2 and -3 up to 0.
    for (const Case c : {Case{1, 1}, Case{5, 2}, Case{-3, 0}, Case{2, 2}})
    {
        Manager().SetCurrentLevelIndex(c.Set);
        EXPECT_EQ(Manager().CurrentLevelIndex(), c.Stored) << c.Set;
        EXPECT_EQ(StoredIndex(), c.Stored) << c.Set;
        // Nothing may be left waiting for a later save.
        EXPECT_FALSE(_game->Prefs().HasUnsavedChanges()) << c.Set;
    }
}

TEST_F(LoadLevelManagerTest, AStoredIndexBeyondTheListStartsTheLastLevelAndSaysSo)
{
    Store(7);
    // Capturing has to begin before Start, as the warning is logged during it.
    const Engine::LogCapture log;
    Start();
    EXPECT_TRUE(Logged(log, Engine::LogType::Warning, "stored level index 7"));
    EXPECT_EQ(Manager().CurrentLevelIndex(), 2);
    // The corrected index is written back, so the next run starts from a valid one.
    EXPECT_EQ(StoredIndex(), 2);
    FinishSwap();
    EXPECT_EQ(LoadedName(), "ThirdLevel");
}

TEST_F(LoadLevelManagerTest, ALevelThatCannotLoadIsLoggedAndTheLoadingScreenStays)
{
    const Engine::LogCapture log;
    Start("BrokenLevel.json");
    // A failed load must end the loading state too, or this would run into its frame limit.
    FinishSwap();
    EXPECT_TRUE(Logged(log, Engine::LogType::Error, "scene 'MissingLevel') could not be loaded"));
    EXPECT_EQ(Manager().CurrentLoadedLevel(), nullptr);
    EXPECT_TRUE(ScreenShown());
    // Still fully opaque after the time a fade-out would have taken, so the fade never began.
    EXPECT_FLOAT_EQ(Screen().Alpha(), 1.0f);
}
