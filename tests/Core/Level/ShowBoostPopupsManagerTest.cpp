#include "Core/Level/ShowBoostPopupsManager.h"

#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/IBoostPopup.h"
#include "Core/Level/IPopupsState.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/MachineBoostManager.h"
#include "Core/Level/StatsManager.h"
#include "Engine/Clock.h"
#include "Engine/ManualWallClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Core::Level::BoostKind;
using Core::Level::ShowBoostPopupsManager;

namespace
{
constexpr std::int64_t NOW = 638'999'000'000'000'000;

struct FakePopup : Core::Level::IBoostPopup
{
    FakePopup(BoostKind kind, std::string name, std::vector<std::string>& opened)
        : OfKind(kind), Name(std::move(name)), OpenedLog(opened)
    {
    }
    BoostKind OfKind;
    std::string Name;
    std::vector<std::string>& OpenedLog;
    bool Open_ = false;
    Engine::Event<> Rewarded;
    Engine::Event<> Closed;

    BoostKind Kind() const override { return OfKind; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    void Initialize() override {}
    void Open() override
    {
        Open_ = true;
        OpenedLog.push_back(Name);
    }
    bool IsOpen() const override { return Open_; }
};

struct NoHolders : Core::Level::IMachineStatsList, Core::Level::ICashierStatsList
{
    std::size_t MachinesCount() const override { return 0; }
    Data::MachineType MachineTypeAt(std::size_t) const override { return Data::MachineType::Cat; }
    Data::IHasStat& MachineStatsAt(std::size_t) override { throw std::out_of_range("no machine"); }
    std::size_t CashiersCount() const override { return 0; }
    Data::IHasStat& CashierStatsAt(std::size_t) override { throw std::out_of_range("no cashier"); }
};

struct FakePopups : Core::Level::IPopupsState
{
    bool Any = false;
    bool AnyActive() const override { return Any; }
};

// The scheduler over three boosts with fake popups, a popup registry, a fixed level and machine, and a draw that
// always takes the first popup left unless told otherwise.
class ShowBoostPopupsManagerTest : public ::testing::Test
{
protected:
    ShowBoostPopupsManagerTest()
    {
        const auto setup = [&](Core::Level::BoostManager& boost, FakePopup& popup)
        { boost.Setup({.Stats = &Stats, .WallClock = &Wall, .Popup = &popup}); };
        setup(Income, IncomePopup);
        setup(Machine, MachinePopup);
        setup(Cashier, CashierPopup);
        Scheduler.Setup({.GameClock = &Clock,
                         .Popups = &Popups,
                         .Boosts = {&Income, &Machine, &Cashier},
                         .Offers = {&IncomePopup, &MachinePopup, &CashierPopup, &Investor},
                         .IsRewardedReady = [this] { return AdReady; },
                         .CurrentLevelIndex = [this] { return LevelIndex; },
                         .FirstMachineLevel = [this] { return MachineLevel; },
                         .RandomIndex =
                             [this](int count)
                         {
                             Counts.push_back(count);
                             return Draw < count ? Draw : 0;
                         }});
    }
    // Steps the game clock in frames of 1/60 s, the scheduler ticking in each; the popups it opens close at once
    // unless keepOpen.
    void Seconds(double seconds, bool keepOpen = false)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
        {
            Clock.Advance(1.0 / 60.0);
            Scheduler.Tick();
            if (!keepOpen)
                for (FakePopup* popup : {&IncomePopup, &MachinePopup, &CashierPopup})
                    popup->Open_ = false;
        }
    }

    std::vector<std::string> Opened;
    FakePopup IncomePopup{BoostKind::Income, "income", Opened};
    FakePopup MachinePopup{BoostKind::Machine, "machine", Opened};
    FakePopup CashierPopup{BoostKind::Cashier, "cashier", Opened};
    FakePopup Investor{BoostKind::Income, "investor", Opened};
    FakePopups Popups;
    NoHolders Holders;
    Core::Level::StatsManager Stats{Holders, Holders};
    Engine::Clock Clock;
    Engine::ManualWallClock Wall{NOW};
    Core::Level::IncomeBoostManager Income;
    Core::Level::MachineBoostManager Machine;
    Core::Level::CashierBoostManager Cashier;
    ShowBoostPopupsManager Scheduler;
    bool AdReady = true;
    std::int32_t LevelIndex = 1;
    std::int32_t MachineLevel = 1;
    int Draw = 0;
    std::vector<int> Counts;
};

// From 300 s on, one popup every 300 s, each of the three once a round (income, machine, cashier drawn from what is
// left), then a new round.
TEST_F(ShowBoostPopupsManagerTest, OnePopupEveryFiveMinutesFromFiveMinutesOnEachOnceARound)
{
    Seconds(299.9);
    EXPECT_TRUE(Opened.empty());
    Seconds(0.2);
    EXPECT_EQ(Opened, (std::vector<std::string>{"income"}));
    Draw = 1;
    Seconds(299.8);
    EXPECT_EQ(Opened.size(), 1u);
    Seconds(0.2);
    Seconds(300.0);
    Seconds(300.0);
    EXPECT_EQ(Opened, (std::vector<std::string>{"income", "cashier", "machine", "machine"}))
        << "the round of three never repeats; a new round starts from all three";
    EXPECT_EQ(Counts, (std::vector<int>{3, 2, 1, 3}));
}

// Nothing without an advertisement ready; another popup open waits 10 s; an offer open waits a whole 300 s.
TEST_F(ShowBoostPopupsManagerTest, WaitsForAnAdvertisementAndAClearScreen)
{
    AdReady = false;
    Seconds(400.0);
    EXPECT_TRUE(Opened.empty());
    AdReady = true;
    Popups.Any = true;
    Seconds(0.05);
    EXPECT_NEAR(Scheduler.NeedToShowPopupTime(), Clock.Time() + 10.0, 0.05);
    Popups.Any = false;
    Seconds(9.9);
    EXPECT_TRUE(Opened.empty());
    Seconds(0.2);
    EXPECT_EQ(Opened.size(), 1u);

    Investor.Open_ = true;
    Popups.Any = true;
    Seconds(300.0);
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_NEAR(Scheduler.NeedToShowPopupTime(), Clock.Time() + 300.0, 0.2) << "the investor's offer is on screen";
}

// On the first shop the popups wait for the first machine's tenth level, looked at every frame.
TEST_F(ShowBoostPopupsManagerTest, TheFirstShopWaitsForTheFirstMachinesTenthLevel)
{
    LevelIndex = 0;
    MachineLevel = 9;
    Seconds(500.0);
    EXPECT_TRUE(Opened.empty());
    MachineLevel = 10;
    Seconds(1.0 / 60.0);
    EXPECT_EQ(Opened.size(), 1u);
}

// A drawn popup whose boost runs opens nothing, and the next attempt comes 305 s after the draw.
TEST_F(ShowBoostPopupsManagerTest, ADrawnPopupOfARunningBoostIsSkippedForThreeHundredAndFiveSeconds)
{
    Core::Level::IncomeBoostManager::SaveData running;
    running.BoostEndTime = NOW + 3600 * Core::Level::BoostManager::TICKS_PER_SECOND;
    Income.Deserialize(&running);
    Seconds(300.05);
    EXPECT_TRUE(Opened.empty());
    const double drawnAt = Clock.Time();
    EXPECT_NEAR(Scheduler.NeedToShowPopupTime(), drawnAt + 305.0, 0.1);
    Seconds(304.9);
    EXPECT_TRUE(Opened.empty());
    Seconds(0.2);
    EXPECT_EQ(Opened, (std::vector<std::string>{"machine"}));
}
} // namespace
