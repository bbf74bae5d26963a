/*
 * Checks what a player is offered for time away: how the seconds are counted, what they are worth
 * and when the money is paid. Restoring a save compares its leave time with the wall clock and, if
 * there is something to offer, fills and opens the popup. Payment comes later, through the popup's
 * Rewarded and Closed events. Until then the manager saves the old leave time instead of the
 * current one, so the offer is not lost. All moments are counted in ticks.
 */
#include "Core/Level/OfflineIncomeManager.h"

#include "Core/Level/ICurrencyPanel.h"
#include "Core/Level/IOfflineIncomePopup.h"
#include "Data/Currency.h"
#include "Engine/ManualWallClock.h"
#include "Support/BigDecimalPrinter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

using Core::Level::OfflineIncomeManager;
using Data::BigDecimal;

namespace
{
constexpr std::int64_t SECOND = OfflineIncomeManager::TICKS_PER_SECOND;
// 2026-01-01 12:00, any moment far from the ends of the range.
constexpr std::int64_t NOW = 638'999'000'000'000'000;

// The popup as a player meets it: what it was filled with, whether it is open.
struct FakePopup : Core::Level::IOfflineIncomePopup
{
    Engine::Event<> Rewarded;
    Engine::Event<> Closed;
    BigDecimal Shown;
    // Seconds and Ratio start at -1, which no offer in these tests produces, so a popup that was
    // never filled can be told from one filled with 0.
    std::int32_t Seconds = -1;
    float Ratio = -1.0f;
    int Opened = 0;
    bool IsOpen = false;

    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    const BigDecimal& Reward() const override { return Shown; }
    void SetOfflineReward(const BigDecimal& reward, std::int32_t seconds, float ratio) override
    {
        Shown = reward;
        Seconds = seconds;
        Ratio = ratio;
    }
    void Open() override
    {
        ++Opened;
        IsOpen = true;
    }
    void Close()
    {
        IsOpen = false;
        // Raised even if the popup is already closed, which lets a test close twice and look for a
        // double payment.
        Closed.Raise();
    }
    // The advertisement watched: the popup raises Rewarded, then closes itself.
    void Watch()
    {
        Rewarded.Raise();
        Close();
    }
};

struct Blasts : Core::Level::ICurrencyPanel
{
    int Count = 0;
    void PlayBlast() override { ++Count; }
};

struct Shop
{
    // The income is per minute: the default of 120 pays 2 for each second away.
    explicit Shop(BigDecimal income = BigDecimal(120))
    {
        Manager.Setup({.TotalIncome = [this] { return Income; },
                       .Currency = &Wallet,
                       .WallClock = &Clock,
                       .Popup = &Popup,
                       .CurrencyPanel = &Panel});
        Manager.Initialize();
        // Can be set after Setup, because the manager got a function that reads Income when called
        // and not the amount itself.
        Income = std::move(income);
    }

    // Restores a save written `secondsAgo` seconds before now.
    void RestoreLeftAgo(std::int64_t ticksAgo)
    {
        // The argument is in ticks, so callers multiply seconds by SECOND. A negative one puts the
        // leave time after now, like a clock that was turned back.
        OfflineIncomeManager::SaveData record;
        record.LeaveTime = NOW - ticksAgo;
        Manager.Deserialize(&record);
    }
    std::int64_t SavedLeaveTime() const
    {
        // The record returned by Serialize lives until the end of this statement, so the number
        // has to be copied out within it.
        return static_cast<const OfflineIncomeManager::SaveData&>(*Manager.Serialize()).LeaveTime;
    }

    BigDecimal Income;
    Data::Currency Wallet;
    Engine::ManualWallClock Clock{NOW};
    FakePopup Popup;
    Blasts Panel;
    // Last, so that it is destroyed before the wallet, clock, popup and panel it points to.
    OfflineIncomeManager Manager;
};
} // namespace

TEST(OfflineIncomeManager, TimeAwayIsCutToWholeSecondsAndCappedAtFourHours)
{
    struct Case
    {
        std::int64_t Elapsed;
        std::int64_t Seconds;
    };
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    // Parts of a second are cut off toward zero: one tick short of 60 s gives 59, and -1 tick
    // gives 0. The cap of 14400 s works only upward; -90 s comes back as -90, so callers must
    // expect negative results.
    for (const Case& c :
         {Case{59 * SECOND, 59}, Case{60 * SECOND - 1, 59}, Case{60 * SECOND, 60}, Case{2 * 3600 * SECOND, 7200},
          Case{14400 * SECOND + SECOND / 2, 14400}, Case{14401 * SECOND - 1, 14400}, Case{10 * 3600 * SECOND, 14400},
          Case{-1, 0}, Case{-90 * SECOND, -90}})
        EXPECT_EQ(OfflineIncomeManager::AwaySeconds(NOW - c.Elapsed, NOW), c.Seconds) << c.Elapsed;
    // Moments at the ends of the range neither overflow nor pay more than four hours.
    EXPECT_EQ(OfflineIncomeManager::AwaySeconds(MIN, MAX), 14400);
    // The reverse order must stay negative; a wrapped result could look like a long absence and be
    // paid.
    EXPECT_LT(OfflineIncomeManager::AwaySeconds(MAX, MIN), 0);
    EXPECT_EQ(OfflineIncomeManager::AwaySeconds(MIN, NOW), 14400);
}

TEST(OfflineIncomeManager, TheRewardIsTheIncomePerSecondTimesTheSecondsRoundedUp)
{
    // 120 a minute for 1800 s is 120 / 60 x 1800 = 3600.
    EXPECT_EQ(OfflineIncomeManager::RewardFor(BigDecimal(120), 1800), BigDecimal(3600));
    EXPECT_EQ(OfflineIncomeManager::RewardFor(BigDecimal(120), 60), BigDecimal(120));
    EXPECT_EQ(OfflineIncomeManager::RewardFor(BigDecimal(7), 60), BigDecimal(7)) << "7 / 60 x 60, rounded up whole";
    EXPECT_EQ(OfflineIncomeManager::RewardFor(BigDecimal(0), 14400), BigDecimal(0));
}

TEST(OfflineIncomeManager, AbsencesOfferTheirHoursAndFillTheBar)
{
    struct Case
    {
        std::int64_t Ago;
        std::int32_t Seconds;
        float Ratio;
    };
    // The ratio is the share of the four-hour cap: 7200 / 14400 = 0.5 and 5400 / 14400 = 0.375.
    // Ten hours are cut to 14400 s and fill the bar.
    for (const Case& c : {Case{2 * 3600 * SECOND, 7200, 0.5f}, Case{10 * 3600 * SECOND, 14400, 1.0f},
                          Case{90 * 60 * SECOND, 5400, 0.375f}})
    {
        Shop shop;
        shop.RestoreLeftAgo(c.Ago);
        EXPECT_EQ(shop.Popup.Opened, 1);
        EXPECT_EQ(shop.Popup.Seconds, c.Seconds);
        EXPECT_FLOAT_EQ(shop.Popup.Ratio, c.Ratio);
        EXPECT_EQ(shop.Popup.Shown, BigDecimal(2 * c.Seconds)) << "120 a minute is 2 a second";
        EXPECT_TRUE(shop.Wallet.Soft().IsZero()) << "nothing is paid before the popup closes";
    }
}

TEST(OfflineIncomeManager, NothingIsOfferedForUnderAMinuteABackwardClockOrNoIncome)
{
    struct Case
    {
        std::int64_t Ago;
        BigDecimal Income;
    };
    // One reason each: a second under the minimum of a minute, a leave time an hour ahead of the
    // clock, and an hour away that is worth 0.
    for (const Case& c : {Case{59 * SECOND, BigDecimal(120)}, Case{-3600 * SECOND, BigDecimal(120)},
                          Case{3600 * SECOND, BigDecimal(0)}})
    {
        Shop shop(c.Income);
        shop.RestoreLeftAgo(c.Ago);
        EXPECT_EQ(shop.Popup.Opened, 0) << c.Ago;
        EXPECT_TRUE(shop.Wallet.Soft().IsZero());
    }
    Shop never;
    // The temporary record lives until the call returns, so its address is valid for that long.
    // Its leave time of 0 needs a check of its own: counted as an absence, it would reach the cap
    // and offer four hours.
    never.Manager.Deserialize(&static_cast<const OfflineIncomeManager::SaveData&>(OfflineIncomeManager::SaveData{}));
    EXPECT_EQ(never.Popup.Opened, 0) << "a leave time of 0 is nothing to check";
}

TEST(OfflineIncomeManager, ClosingPaysOnceAndWatchingPaysThreeTimesInAll)
{
    Shop closed;
    // 30 minutes are 1800 s, and at 2 a second that makes 3600.
    closed.RestoreLeftAgo(30 * 60 * SECOND);
    ASSERT_EQ(closed.Popup.Shown, BigDecimal(3600));
    closed.Popup.Close();
    EXPECT_EQ(closed.Wallet.Soft(), BigDecimal(3600));
    EXPECT_EQ(closed.Panel.Count, 1);
    // Raises Closed again with no offer pending, so neither money nor another payment may follow.
    closed.Popup.Close();
    EXPECT_EQ(closed.Wallet.Soft(), BigDecimal(3600)) << "paid once per offer";

    Shop watched;
    watched.RestoreLeftAgo(30 * 60 * SECOND);
    watched.Popup.Watch();
    // Watch raises Rewarded and then Closed. Together they bring 3 x 3600 = 10800, in two payments
    // with a blast each.
    EXPECT_EQ(watched.Wallet.Soft(), BigDecimal(3 * 3600));
    EXPECT_EQ(watched.Manager.Paid(), BigDecimal(3 * 3600));
    EXPECT_EQ(watched.Panel.Count, 2);
}

TEST(OfflineIncomeManager, TheSaveKeepsTheOriginalLeaveTimeWhileTheRewardIsUnpaid)
{
    Shop shop;
    EXPECT_EQ(shop.SavedLeaveTime(), NOW) << "the moment of writing";
    shop.RestoreLeftAgo(2 * 3600 * SECOND);
    // Moves the clock on, so that the old leave time and the current moment differ and the checks
    // can tell which one is saved.
    shop.Clock.Advance(30 * SECOND);
    EXPECT_TRUE(shop.Manager.HasUnpaidReward());
    EXPECT_EQ(shop.SavedLeaveTime(), NOW - 2 * 3600 * SECOND) << "quitting now offers it again at the next start";
    shop.Popup.Close();
    // Once paid, the save takes the current time again; keeping the old one would pay for the same
    // absence twice.
    EXPECT_EQ(shop.SavedLeaveTime(), NOW + 30 * SECOND);

    Shop next;
    // Plays the next start after quitting unpaid: the absence still counts from the first leave
    // time, now 30 s longer.
    next.RestoreLeftAgo(2 * 3600 * SECOND + 30 * SECOND);
    EXPECT_EQ(next.Popup.Opened, 1);
}

TEST(OfflineIncomeManager, ItsRecordReadsBackWhatItWrites)
{
    OfflineIncomeManager::SaveData record;
    record.LeaveTime = NOW;
    nlohmann::ordered_json json;
    record.WriteJson(json);
    // The value is written as a whole number in ticks. It is above 2^53, where a double can no
    // longer hold every integer, so it has to stay a 64-bit integer on the way out and back.
    EXPECT_EQ(json.dump(), R"({"LeaveTime":638999000000000000})");
    EXPECT_EQ(OfflineIncomeManager::SaveData::FromJson(json).LeaveTime, NOW);
    EXPECT_EQ(record.TypeName(), "Core.Level.OfflineIncomeManager+SaveData, Core");
}
