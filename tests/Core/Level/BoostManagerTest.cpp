#include "Core/Level/BoostManager.h"

#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/IBoostButton.h"
#include "Core/Level/IBoostPopup.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineBoostManager.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/StatsManager.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Clock.h"
#include "Engine/ManualWallClock.h"
#include "Support/PlayShop.h"
#include "Support/ShopFloor.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using Core::Level::BoostKind;
using Core::Level::BoostManager;
using Data::StatType;

namespace
{
constexpr std::int64_t SECOND = BoostManager::TICKS_PER_SECOND;
// 2026-01-01 12:00, any moment far from the ends of the range.
constexpr std::int64_t NOW = 638'999'000'000'000'000;
constexpr double STEP = 0.05;

// A boost button that remembers what it was told and checks that the state and the time shown agree.
struct FakeButton : Core::Level::IBoostButton
{
    BoostKind OfKind = BoostKind::Income;
    Engine::Event<> Rewarded;
    bool IsShown = true;
    bool Active = false;
    std::int64_t Duration = -1;
    float Ratio = -1.0f;
    int Initialized = 0;
    std::vector<std::string> Faults;

    BoostKind Kind() const override { return OfKind; }
    void UpdateView(bool isActive, std::int64_t duration, float offerRatio) override
    {
        if (duration < 0 || isActive != (duration > 0))
            Faults.push_back(std::to_string(isActive) + " with " + std::to_string(duration) + " ticks");
        Active = isActive;
        Duration = duration;
        Ratio = offerRatio;
    }
    bool Shown() const override { return IsShown; }
    void Show() override { IsShown = true; }
    void Hide() override { IsShown = false; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    void Initialize() override { ++Initialized; }
};

struct FakePopup : Core::Level::IBoostPopup
{
    Engine::Event<> Rewarded;
    Engine::Event<> Closed;
    int Opened = 0;

    BoostKind Kind() const override { return BoostKind::Income; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    void Initialize() override {}
    void Open() override { ++Opened; }
    bool IsOpen() const override { return false; }
};

// A wall clock that moves a second every time it is read, so two readings never agree.
struct CreepingWallClock : Engine::IWallClock
{
    mutable std::int64_t Ticks = NOW;
    std::int64_t Now() const override { return Ticks += SECOND; }
};

// The test shop (its floor, cashiers and machines, a cashier body spare) with one boost of its own over fake screens,
// stepped on its own clocks.
class BoostManagerTest : public ::testing::Test
{
public:
    template <typename T> T& Make(const Engine::IWallClock* wall = nullptr)
    {
        auto boost = std::make_unique<T>();
        T& made = *boost;
        Button.OfKind = made.Kind();
        made.Setup({.Stats = &Shop.Get<Core::Level::StatsManager>(),
                    .Cashiers = &Shop.Get<Core::Level::CashiersManager>(),
                    .Machines = &Shop.Get<Core::Level::MachinesManager>(),
                    .GameClock = &Clock,
                    .WallClock = wall != nullptr ? wall : &Wall,
                    .Button = &Button,
                    .Popup = &Popup});
        Boost = std::move(boost);
        return made;
    }
    // Game and wall clocks move together, the boost refreshing in every step.
    void Seconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5); ++i)
        {
            Clock.Advance(STEP);
            Wall.AdvanceSeconds(STEP);
            Boost->Tick();
        }
    }
    float CashierSpeed(std::size_t index) const
    {
        return Shop.Level->Resolve<Core::Level::CashiersManager>().Cashiers().at(index)->Stats().Get(StatType::Speed);
    }
    float MachineStat(StatType stat) const
    {
        return Shop.Level->Resolve<Core::Level::MachinesManager>().Machines().front()->Stats().Get(stat);
    }
    void HireCashier()
    {
        Core::Level::CashiersManager::SaveData record;
        record.CashiersCount = 1;
        Shop.Get<Core::Level::CashiersManager>().Deserialize(&record);
    }
    template <typename T> void Restore(std::int64_t endTime)
    {
        typename T::SaveData record;
        record.BoostEndTime = endTime;
        Boost->Deserialize(&record);
    }

    TestSupport::Shop Shop{false};
    Engine::Clock Clock;
    Engine::ManualWallClock Wall{NOW};
    FakeButton Button;
    FakePopup Popup;
    std::unique_ptr<BoostManager> Boost;
};

// One reward doubles the stat on every holder once; a second one adds a whole duration and doubles nothing; the end
// halves it exactly once and hides the button.
TEST_F(BoostManagerTest, ARewardDoublesOnceASecondAddsADurationAndTheEndHalvesOnce)
{
    struct Case
    {
        std::function<BoostManager&(BoostManagerTest&)> Make;
        std::function<float(const BoostManagerTest&)> Stat;
        double Duration;
    };
    const std::vector<Case> cases = {
        {[](BoostManagerTest& t) -> BoostManager& { return t.Make<Core::Level::IncomeBoostManager>(); },
         [](const BoostManagerTest& t) { return t.MachineStat(StatType::Income); }, 300.0},
        {[](BoostManagerTest& t) -> BoostManager& { return t.Make<Core::Level::CashierBoostManager>(); },
         [](const BoostManagerTest& t) { return t.CashierSpeed(0); }, 60.0},
        {[](BoostManagerTest& t) -> BoostManager& { return t.Make<Core::Level::MachineBoostManager>(); },
         [](const BoostManagerTest& t) { return t.MachineStat(StatType::ProduceTime); }, 60.0},
    };
    for (const Case& c : cases)
    {
        BoostManager& boost = c.Make(*this);
        SCOPED_TRACE(boost.SaveKey());
        boost.Initialize();
        const float base = c.Stat(*this);
        const std::int64_t rewardedAt = Wall.Now();
        Button.Rewarded.Raise();
        EXPECT_EQ(c.Stat(*this), base * 2.0f);
        EXPECT_TRUE(Button.Active);
        EXPECT_EQ(Button.Duration, static_cast<std::int64_t>(c.Duration) * SECOND);

        Seconds(c.Duration / 2.0);
        Popup.Rewarded.Raise();
        EXPECT_EQ(c.Stat(*this), base * 2.0f) << "never four times";
        EXPECT_EQ(boost.BoostEndTime(), rewardedAt + 2 * static_cast<std::int64_t>(c.Duration) * SECOND);

        Button.Show();
        Seconds(c.Duration * 1.5 - 0.2);
        EXPECT_TRUE(boost.IsActive());
        EXPECT_EQ(c.Stat(*this), base * 2.0f);
        Seconds(0.4);
        EXPECT_FALSE(boost.IsActive());
        EXPECT_EQ(c.Stat(*this), base);
        EXPECT_FALSE(Button.IsShown);
        Seconds(5.0);
        EXPECT_EQ(c.Stat(*this), base) << "halved exactly once";
        EXPECT_TRUE(Button.Faults.empty()) << Button.Faults.front();
        Boost.reset();
    }
}

// A cashier hired while the cashier boost runs walks twice as fast, and so do the others; hired in the instant after
// the end, before the refresh has noticed it, the cashier walks at its base speed and stays there.
TEST_F(BoostManagerTest, ACashierHiredDuringTheBoostIsDoubledOnceAndOneHiredJustAfterItsEndIsNeverHalved)
{
    auto& boost = Make<Core::Level::CashierBoostManager>();
    boost.Initialize();
    const float base = CashierSpeed(0);
    Button.Rewarded.Raise();
    Seconds(10.0);
    HireCashier();
    EXPECT_EQ(CashierSpeed(0), base * 2.0f) << "not four times";
    EXPECT_EQ(CashierSpeed(1), base * 2.0f);
    Seconds(60.0);
    EXPECT_EQ(CashierSpeed(0), base);
    EXPECT_EQ(CashierSpeed(1), base);

    // Past the end on the wall clock, the refresh not yet come.
    Button.Rewarded.Raise();
    Wall.AdvanceSeconds(60.5);
    HireCashier();
    Seconds(1.0);
    EXPECT_EQ(CashierSpeed(0), base);
    EXPECT_EQ(CashierSpeed(2), base) << "never halved below its base";
}

// Closed for 30 s of a 60 s boost: about 30 s are left when the game comes back; one that ended meanwhile restores
// nothing, and one that ends before the first refresh is still taken off exactly once.
TEST_F(BoostManagerTest, ARestoredBoostRunsOnForWhatIsLeftAndOneThatEndedRestoresNothing)
{
    auto& boost = Make<Core::Level::MachineBoostManager>();
    boost.Initialize();
    const float base = MachineStat(StatType::ProduceTime);
    Button.Rewarded.Raise();
    const std::unique_ptr<Data::ISaveData> saved = boost.Serialize();
    EXPECT_EQ(saved->TypeName(),
              "Core.Level.BoostManager`2+SaveData[[UI.MachinesBoostButton, UI],[UI.MachinesBoostPopup, UI]], Core");
    Boost.reset();
    EXPECT_EQ(MachineStat(StatType::ProduceTime), base * 2.0f) << "the stat outlives its manager here, unlike a level";
    Shop.Get<Core::Level::StatsManager>().Set(StatType::ProduceTime, [](float v) { return v * 0.5f; });

    Wall.AdvanceSeconds(30.0);
    auto& again = Make<Core::Level::MachineBoostManager>();
    again.Initialize();
    again.Deserialize(saved.get());
    EXPECT_TRUE(again.IsActive());
    EXPECT_EQ(again.ActiveTimeLeft(), 30 * SECOND);
    EXPECT_EQ(MachineStat(StatType::ProduceTime), base * 2.0f);
    Seconds(30.2);
    EXPECT_EQ(MachineStat(StatType::ProduceTime), base);

    // Ended while the game was closed.
    auto& late = Make<Core::Level::MachineBoostManager>();
    late.Initialize();
    Restore<Core::Level::MachineBoostManager>(Wall.Now() - SECOND);
    EXPECT_FALSE(late.IsActive());
    Seconds(1.0);
    EXPECT_EQ(MachineStat(StatType::ProduceTime), base);

    // Ends between the restore and the first refresh.
    auto& brief = Make<Core::Level::MachineBoostManager>();
    brief.Initialize();
    Restore<Core::Level::MachineBoostManager>(Wall.Now() + SECOND / 100);
    EXPECT_EQ(MachineStat(StatType::ProduceTime), base * 2.0f);
    Wall.AdvanceSeconds(1.0);
    Seconds(1.0);
    EXPECT_FALSE(brief.IsApplied());
    EXPECT_EQ(MachineStat(StatType::ProduceTime), base);
}

// Every record names its button and popup in its marker and reads back through the game's registry.
TEST_F(BoostManagerTest, TheRecordsCarryTheirMarkersAndReadBack)
{
    const std::vector<std::pair<std::string_view, std::string_view>> markers = {
        {Core::Level::IncomeBoostManager::SAVE_KEY,
         "Core.Level.BoostManager`2+SaveData[[UI.IncomeBoostButton, UI],[UI.IncomeBoostPopup, UI]], Core"},
        {Core::Level::CashierBoostManager::SAVE_KEY,
         "Core.Level.BoostManager`2+SaveData[[UI.CashierBoostButton, UI],[UI.CashierBoostPopup, UI]], Core"},
        {Core::Level::MachineBoostManager::SAVE_KEY,
         "Core.Level.BoostManager`2+SaveData[[UI.MachinesBoostButton, UI],[UI.MachinesBoostPopup, UI]], Core"},
    };
    std::vector<BoostManager*> boosts = {&Shop.Get<Core::Level::IncomeBoostManager>(),
                                         &Shop.Get<Core::Level::CashierBoostManager>(),
                                         &Shop.Get<Core::Level::MachineBoostManager>()};
    for (std::size_t i = 0; i < boosts.size(); ++i)
    {
        SCOPED_TRACE(markers[i].first);
        EXPECT_EQ(boosts[i]->SaveKey(), markers[i].first);
        EXPECT_FALSE(boosts[i]->IsClearable());
        nlohmann::ordered_json json = {{"$type", std::string(markers[i].second)}};
        json["BoostEndTime"] = NOW + 7;
        const std::unique_ptr<Data::ISaveData> read = Data::SaveDataRegistry::Shared().Read(json);
        boosts[i]->Deserialize(read.get());
        EXPECT_EQ(boosts[i]->BoostEndTime(), NOW + 7);
        nlohmann::ordered_json written;
        boosts[i]->Serialize()->WriteJson(written);
        EXPECT_EQ(written["BoostEndTime"], NOW + 7);
        EXPECT_EQ(boosts[i]->Serialize()->TypeName(), markers[i].second);
    }
}

// The offers on the game clock: first at 15, 45 and 75 s, each for 15 s with a full ring, back 90 s after it appeared.
TEST_F(BoostManagerTest, EachButtonIsOfferedFromItsOwnMomentForFifteenSecondsEveryNinetySeconds)
{
    const std::vector<std::pair<std::function<BoostManager&(BoostManagerTest&)>, double>> cases = {
        {[](BoostManagerTest& t) -> BoostManager& { return t.Make<Core::Level::IncomeBoostManager>(); }, 15.0},
        {[](BoostManagerTest& t) -> BoostManager& { return t.Make<Core::Level::CashierBoostManager>(); }, 45.0},
        {[](BoostManagerTest& t) -> BoostManager& { return t.Make<Core::Level::MachineBoostManager>(); }, 75.0},
    };
    for (const auto& [make, first] : cases)
    {
        BoostManager& boost = make(*this);
        SCOPED_TRACE(boost.SaveKey());
        const double start = Clock.Time();
        boost.Initialize();
        EXPECT_EQ(Button.Initialized, 1);
        EXPECT_FALSE(Button.IsShown);
        Seconds(first - 0.1);
        EXPECT_FALSE(Button.IsShown);
        Seconds(0.15);
        EXPECT_TRUE(Button.IsShown);
        EXPECT_EQ(Button.Ratio, 1.0f);
        Seconds(7.5);
        EXPECT_NEAR(Button.Ratio, 0.5f, 0.02f) << "the ring shrinks";
        Seconds(7.6);
        EXPECT_FALSE(Button.IsShown) << "unanswered after 15 s";
        Seconds(start + first + 90.0 - Clock.Time() - 0.1);
        EXPECT_FALSE(Button.IsShown);
        Seconds(0.15);
        EXPECT_TRUE(Button.IsShown) << "back 90 s after it appeared";
        Button.Initialized = 0;
        Boost.reset();
    }
}

// A boost earned through the popup while the button is hidden keeps it hidden until the next offer, which then
// stays up with the time left until the boost ends.
TEST_F(BoostManagerTest, ABoostFromThePopupShowsItsButtonAtTheNextOfferUntilItEnds)
{
    auto& boost = Make<Core::Level::IncomeBoostManager>();
    boost.Initialize();
    Seconds(1.0);
    Popup.Rewarded.Raise();
    Seconds(10.0);
    EXPECT_FALSE(Button.IsShown);
    Seconds(5.0);
    EXPECT_TRUE(Button.IsShown);
    Seconds(30.0);
    EXPECT_TRUE(Button.IsShown) << "no offer timeout while the boost runs";
    EXPECT_TRUE(Button.Active);
    EXPECT_EQ(Button.Duration / SECOND, 300 - 45) << "rewarded at 1 s";
    Seconds(255.2);
    EXPECT_FALSE(Button.IsShown);
    EXPECT_FALSE(boost.IsActive());
}

// The state and the time shown come from one reading of the clock, so the last refreshes of a boost never show a
// negative time, even with a clock that moves between two readings.
TEST_F(BoostManagerTest, TheRefreshReadsTheClockOnceAndNeverShowsANegativeTime)
{
    CreepingWallClock creeping;
    auto& boost = Make<Core::Level::CashierBoostManager>(&creeping);
    boost.Initialize();
    Button.Rewarded.Raise();
    // The reward read 1 s, so the boost ends at 61 s; a refresh that read 60 s and then 61 s would show a running
    // boost with no time left.
    for (int i = 0; i < 100; ++i)
    {
        Clock.Advance(0.1);
        boost.Tick();
    }
    EXPECT_FALSE(boost.IsActive());
    EXPECT_FALSE(Button.Active);
    EXPECT_EQ(Button.Duration, 0);
    EXPECT_TRUE(Button.Faults.empty()) << Button.Faults.front();
}
} // namespace

// A save written while a boost runs keeps its end, and the next start of the game doubles the stat again.
TEST(BoostSave, ARunningBoostKeepsItsEndTimeAcrossASaveAndARestart)
{
    const TestSupport::TempFolder data;
    const std::int64_t end = 200 * SECOND;
    {
        TestSupport::PlayShop shop(data.Path());
        Core::Level::IncomeBoostManager::SaveData running;
        running.BoostEndTime = shop.Game.WallClock().Now() + end;
        shop.Get<Core::Level::IncomeBoostManager>().Deserialize(&running);
        ASSERT_EQ(shop.MachineAt(0).Stats().Get(StatType::Income), 2.0f);
        shop.Game.Game().GetApplication().NotifyQuit();
    }
    TestSupport::PlayShop again(data.Path());
    const auto& income = again.Get<Core::Level::IncomeBoostManager>();
    EXPECT_EQ(income.BoostEndTime(), again.Game.WallClock().Now() + end);
    EXPECT_TRUE(income.IsApplied());
    EXPECT_EQ(again.MachineAt(0).Stats().Get(StatType::Income), 2.0f) << "doubled again from the save";
}
