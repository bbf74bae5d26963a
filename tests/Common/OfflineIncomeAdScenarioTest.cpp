// The offline income popup and its rewarded advertisement, end to end over the shipped game as the
// window runs it (the player views the test advertisements), driven through the fingers.
#include "Common/Game.h"
#include "Core/Level/LevelContext.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/OfflineIncomeManager.h"
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveManager.h"
#include "Data/Currency.h"
#include "Engine/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/LogCapture.h"
#include "Engine/ManualWallClock.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Ostrakit/AdsManager.h"
#include "Ostrakit/TestMediationService.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/TempFolder.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/RewardedAdButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace
{
// Ticks in one second, a tick being 100 nanoseconds; two hours are 2 * 3600 * SECOND =
// 72,000,000,000 ticks.
constexpr std::int64_t SECOND = 10'000'000;
// 2026-06-01 09:00.
constexpr std::int64_t NOW = 639'156'780'000'000'000;

// A first shop whose cats are at level 10, saved two hours ago with nothing in the wallet.
void WriteSaveLeftTwoHoursAgo(const std::filesystem::path& data)
{
    nlohmann::ordered_json records;
    records["Core.Level.MachinesManager"] = {{"$type", "Core.Level.MachinesManager+SaveData, Core"},
                                             {"MachineLevels", {10, 0, 0}}};
    // The leave time lies 7200 seconds before NOW, and that span is what the offline reward is
    // reckoned from.
    records["Core.Level.OfflineIncomeManager"] = {{"$type", "Core.Level.OfflineIncomeManager+SaveData, Core"},
                                                  {"LeaveTime", NOW - 2 * 3600 * SECOND}};
    std::filesystem::create_directories(data);
    Core::Level::SaveFile(data / Core::Level::SaveManager::SAVE_NAME)
        .Write(Core::Level::SaveDocument::Write(NOW - 2 * 3600 * SECOND, records));
}

// Runs the whole game in steps of a sixtieth of a second, with a wall clock that moves along with
// it. The clock is declared before the game, which holds a pointer to it, and so is destroyed
// after it.
struct Window
{
    explicit Window(const std::filesystem::path& data)
    {
        Common::Game::Settings settings;
        settings.AssetsFolder = PETSHOP_ASSETS_DIR;
        settings.Application.DataPath = data;
        settings.WallClock = &Clock;
        settings.PlayerViewsAds = true;
        GameInstance = std::make_unique<Common::Game>(settings);
        auto& loader = GameInstance->ProjectContainer().Resolve<Core::Level::LoadLevelManager>();
        // Waits for both conditions, the loader at rest and a level present, for at most 600
        // frames, which is ten seconds of steps.
        for (int i = 0; i < 600 && (loader.IsLoading() || loader.CurrentLoadedLevel() == nullptr); ++i)
            Frame();
        Level = &GameInstance->FindLevel(*loader.CurrentLoadedLevel())->GetContainer();
    }

    void Frame()
    {
        GameInstance->Step(1.0 / 60.0);
        // Integer division gives 166,666 ticks, so sixty frames move the wall clock 9,999,960
        // ticks, a hair under one second.
        Clock.Advance(SECOND / 60);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A finger down on the part's centre and up in the next frame.
    void Tap(const Engine::Component& part)
    {
        // The point is taken once, before the press, so the finger lifts where it went down even
        // if the part moves or hides in between.
        const Engine::Vector2 at = part.Owner().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        GameInstance->Host().GetInput().FingerDown(0, at);
        Frame();
        GameInstance->Host().GetInput().FingerUp(0, at);
        Frame();
        Frame();
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and it
    // is tested again at the end to give the result.
    bool Until(const std::function<bool()>& condition, int frames = 600)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            Frame();
        return condition();
    }
    // This clock follows the time scale, unlike the steps and the wall clock, so it shows whether
    // the game is paused.
    double GameTime() const { return GameInstance->Host().GetRuntime().GetClock().Time(); }

    Engine::ManualWallClock Clock{NOW};
    std::unique_ptr<Common::Game> GameInstance;
    Engine::Container* Level = nullptr;
};
} // namespace

TEST(OfflineIncomeAdScenario, TheWatchedAdvertisementStopsTheGameAndTheWalletGrowsByThreeTimesTheReward)
{
    const Engine::LogCapture log;
    TestSupport::TempFolder data;
    WriteSaveLeftTwoHoursAgo(data.Path());
    // Declared outside the block because the saved file is compared with it after the window is
    // gone.
    Data::BigDecimal reward;
    {
        Window window(data.Path());
        auto& popup = window.Level->Resolve<UI::OfflineIncomePopup>();
        auto& wallet = window.Level->Resolve<Data::Currency>();
        ASSERT_TRUE(popup.Owner().ActiveInHierarchy());
        // The level is restored a second or so after the start, as the loading screen shows.
        reward = popup.Reward();
        const Data::BigDecimal income = window.Level->Resolve<Core::Level::MachinesManager>().TotalIncome();
        // The wall clock moves on while the level loads, so the time away is 7200 seconds plus the
        // loading; the two bounds leave two seconds for that.
        EXPECT_GE(reward, Core::Level::OfflineIncomeManager::RewardFor(income, 7200));
        EXPECT_LE(reward, Core::Level::OfflineIncomeManager::RewardFor(income, 7202));

        UI::RewardedAdButton& watch = *popup.GetRewardedAdButton();
        ASSERT_TRUE(window.Until([&] { return watch.IsInteractable(); }));
        // Past the loading screen's fade, which takes every touch while it lasts.
        window.Frames(60);
        // Read just before the tap, since the running game may have earned something during the
        // frames above.
        const Data::BigDecimal before = wallet.Soft();
        window.Tap(watch);
        Ostrakit::TestMediationService& network = *window.GameInstance->TestMediation();
        ASSERT_TRUE(network.OnScreen().has_value()) << "the test advertisement is up";
        EXPECT_EQ(window.GameInstance->Host().GetRuntime().GetClock().TimeScale(), 0.0f);
        const double stopped = window.GameTime();
        // Two seconds of steps pass: the wall clock advances, while game time and wallet must not.
        window.Frames(120);
        EXPECT_EQ(window.GameTime(), stopped) << "the game clock stands still under it";
        EXPECT_EQ(wallet.Soft(), before);

        // Waits for the countdown to run out as well as for the close to be allowed, so that the
        // advertisement counts as watched to its end.
        ASSERT_TRUE(window.Until([&] { return network.CanClose() && network.SecondsLeft() <= 0.0; }));
        // The advertisement's canvas belongs to the start scene, not to the level, so its close
        // button is looked up there by path.
        const Engine::Scene& start = *window.GameInstance->Host().Scenes().GetSceneByName("Start");
        const Engine::GameObject* close = start.Find("Publisher/Canvas/TestAd/Close");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->ActiveInHierarchy());
        window.Tap(*close->GetComponent<Engine::Button>());
        EXPECT_FALSE(network.OnScreen().has_value());
        EXPECT_EQ(window.Level->Resolve<Core::Level::OfflineIncomeManager>().Paid(), reward * Data::BigDecimal(3));
        // The game runs again in the frame after the close, and may sell a pet in it.
        EXPECT_GE(wallet.Soft(), before + reward * Data::BigDecimal(3));
        // With a reward of 100 the wallet must have gained from 300 up to, but not including, 400:
        // room for a sale, but not for another whole reward.
        EXPECT_LT(wallet.Soft(), before + reward * Data::BigDecimal(3) + reward);
        EXPECT_FALSE(popup.Owner().ActiveInHierarchy()) << "it closed itself after the reward";
        EXPECT_EQ(window.GameInstance->Host().GetRuntime().GetClock().TimeScale(), 1.0f);
        // The comma operator runs the sixty frames first and then reads the time, so the
        // comparison sees the clock after them.
        EXPECT_GT((window.Frames(60), window.GameTime()), stopped);
        // Quitting is announced while the game still exists; the checks below read what was saved
        // from the disk.
        window.GameInstance->GetApplication().NotifyQuit();
    }
    const auto saved = Core::Level::SaveDocument::Parse(
        *Core::Level::SaveFile(data.Path() / Core::Level::SaveManager::SAVE_NAME).Read());
    const auto& records = saved.at("Data");
    // The amount is stored as text and parsed back to a big decimal; it is a lower bound because
    // sales may have added to it.
    EXPECT_GE(Data::BigDecimal::Parse(records.at("Data.Currency").at("SoftCurrency").at("Mantissa").get<std::string>()),
              reward * Data::BigDecimal(3));
    EXPECT_GT(records.at("Core.Level.OfflineIncomeManager").at("LeaveTime").get<std::int64_t>(), NOW)
        << "paid: the moment of quitting";
}
