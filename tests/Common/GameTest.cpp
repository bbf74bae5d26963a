#include "Common/Game.h"

#include "Common/FPSCounter.h"
#include "Common/LogHandler.h"
#include "Core/Level/Animal.h"
#include "Core/Level/CustomerView.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LoadLevelManager.h"
#include "Data/MachineTypeExtensions.h"
#include "Data/MachineTypesData.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Support/TempFolder.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using TestSupport::TestGame;

// The designer data the game ships with: every level of the list loads and composes from the
// shipped templates, and its pets and customers show one body each; every pet has an icon and,
// the levels having screens, a price label.
TEST(Game, EveryShippedLevelComposesFromTheShippedTemplates)
{
    const LogCapture log;
    TestGame test({}, PETSHOP_ASSETS_DIR);
    ASSERT_FALSE(test.Game().Levels().empty());
    for (const Data::Level& row : test.Game().Levels())
    {
        Scene& scene = test.Load(row.SceneName);
        Container& level = test.LevelOf(scene);

        auto& pets = level.Resolve<Core::Level::Animal::Pool>();
        const auto& icons = level.Resolve<Data::MachineTypesData>();
        for (int kind = 0; kind <= static_cast<int>(Data::MachineType::Rhino); ++kind)
        {
            const auto type = static_cast<Data::MachineType>(kind);
            Core::Level::Animal& pet = pets.Spawn(type);
            std::vector<std::string> shown;
            for (const auto& entry : pet.Types())
                if (entry.Body->ActiveSelf())
                    shown.push_back(entry.Body->Name());
            EXPECT_EQ(shown, std::vector<std::string>{Data::MachineTypeExtensions::ToName(type)}) << row.SceneName;
            EXPECT_FALSE(icons.GetIcon(type).empty()) << row.SceneName;
            EXPECT_NE(pet.Label(), nullptr) << row.SceneName;
            pets.Despawn(pet);
        }

        auto& customers = level.Resolve<Core::Level::CustomerView::Pool>();
        Core::Level::CustomerView& customer = customers.Spawn();
        int looks = 0;
        for (const GameObject* look : customer.Looks())
            looks += look->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(looks, 1) << row.SceneName;
        customers.Despawn(customer);

        test.Frames(2);
        test.Unload(scene);
    }
    // The headless build writes each game-start report as a line; anything else is a fault.
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_TRUE(entry.Type == Engine::LogType::Log && entry.Message.starts_with("Game started")) << entry.Message;
}

// The shipped start: the start scene's loading screen covers the first level's load, then the
// level is composed and active and the screen is gone, with nothing logged amiss.
TEST(Game, TheShippedGameStartsOnItsFirstLevelBehindTheLoadingScreen)
{
    const LogCapture log;
    TestSupport::TempFolder data;
    ManualWallClock wallClock;
    Random::Shared().Seed(Random::DEFAULT_SEED);
    Common::Game::Settings settings;
    settings.AssetsFolder = PETSHOP_ASSETS_DIR;
    settings.Application.DataPath = data.Path();
    settings.WallClock = &wallClock;
    Common::Game game(std::move(settings));

    auto& loader = game.ProjectContainer().Resolve<Core::Level::LoadLevelManager>();
    auto* screen = game.Host().Scenes().FindObjectOfType<CanvasGroup>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Owner().ActiveInHierarchy());
    for (int i = 0; i < 1200 && loader.IsLoading(); ++i)
        game.Step(TestGame::FRAME);
    for (int i = 0; i < 60; ++i)
        game.Step(TestGame::FRAME);

    ASSERT_FALSE(loader.IsLoading());
    ASSERT_NE(game.CurrentLevel(), nullptr);
    EXPECT_EQ(game.CurrentLevel()->GetScene().Name(), game.Levels().front().SceneName);
    EXPECT_EQ(game.Host().Scenes().ActiveScene(), &game.CurrentLevel()->GetScene());
    EXPECT_FALSE(screen->Owner().ActiveInHierarchy());
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.Type, LogType::Log) << entry.Message;

    // The start scene keeps the diagnostics: the log gathered since the start, the frame counter
    // measuring with its label off until switched on.
    auto* logs = game.Host().Scenes().FindObjectOfType<Common::LogHandler>(true);
    ASSERT_NE(logs, nullptr);
    EXPECT_EQ(logs->Logs().size(), 2 * log.Entries().size());
    auto* counter = game.Host().Scenes().FindObjectOfType<Common::FPSCounter>(true);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CurrentFPS(), 60);
    EXPECT_FALSE(counter->IsShown());
    counter->Toggle();
    game.Step(TestGame::FRAME);
    EXPECT_TRUE(counter->IsShown());
    EXPECT_EQ(game.Prefs().GetInt(Common::FPSCounter::SHOWN_PREF), 1);
}
