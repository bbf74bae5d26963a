/*
 * Checks when the investor figure walks onto the shop floor, what he offers and how the offer is
 * paid. The Investor fixture joins a manager to a fake popup, a real wallet and a floor rig whose
 * clock drives the ticks. The manager reads income, level and upgrade state through callbacks into
 * the fixture's fields, so a test can change them in the middle of a run. Most expectations are
 * exact clock times, added up from the waits between his visits.
 */
#include "Core/Level/InvestorManager.h"

#include "Core/Level/ICurrencyPanel.h"
#include "Core/Level/IInvestorPopup.h"
#include "Core/Level/InvestorView.h"
#include "Data/Currency.h"
#include "Data/SaveDataRegistry.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/FloorFigureRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

using Core::Level::InvestorManager;
using Data::BigDecimal;

namespace
{
// The offer as a player meets it: what it shows, whether it is open, and its two ways to take it.
struct FakeInvestorPopup : Core::Level::IInvestorPopup
{
    Engine::Event<> Rewarded;
    Engine::Event<> FreeClicked;
    BigDecimal Shown;
    bool Free = false;
    bool IsOpen = false;
    int Opened = 0;
    int Initialized = 0;

    void Initialize() override { ++Initialized; }
    void SetAmount(const BigDecimal& amount, bool free) override
    {
        Shown = amount;
        Free = free;
    }
    const BigDecimal& Amount() const override { return Shown; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& FreeClickedEvent() override { return FreeClicked; }
    void Open() override
    {
        ++Opened;
        IsOpen = true;
    }
    // Either button: the popup raises its event and closes itself.
    void Take()
    {
        // Closed before the event is raised, so a handler already finds the popup shut. The flag
        // from the last SetAmount decides which of the two events goes out.
        IsOpen = false;
        (Free ? FreeClicked : Rewarded).Raise();
    }
};

struct Blasts : Core::Level::ICurrencyPanel
{
    int Count = 0;
    void PlayBlast() override { ++Count; }
};

// The popup, wallet, panel and gift event are declared before Manager, which is given their
// addresses, so they are still there when it is destroyed.
struct Investor : TestSupport::FloorFigureRig<Core::Level::InvestorView>
{
    FakeInvestorPopup Popup;
    Data::Currency Wallet;
    Blasts Panel;
    // With this default the offer is 40 x 50 = 2000, the amount many tests below look for.
    BigDecimal Income{40};
    std::int32_t LevelIndex = 0;
    bool Upgraded = false;
    Engine::Event<> GiftHided;
    InvestorManager Manager;
    std::vector<double> HidedAt;

    explicit Investor(std::int32_t levelIndex = 0, bool upgraded = false) : LevelIndex(levelIndex), Upgraded(upgraded)
    {
        // The callbacks capture this and read the fields when called, so a later change to Income
        // or Upgraded is seen. It also means the fixture must stay where it was constructed.
        Manager.Setup({.Appearance = Appearance(),
                       .Popup = &Popup,
                       .TotalIncome = [this] { return Income; },
                       .Currency = &Wallet,
                       .CurrencyPanel = &Panel,
                       .CurrentLevelIndex = [this] { return LevelIndex; },
                       .AnyUpgraded = [this] { return Upgraded; },
                       .GiftHided = &GiftHided});
        Manager.Initialize();
        Tick = [this] { Manager.Tick(); };
        // Notes the clock at each Hided, so tests can check both how often it was raised and when.
        Manager.Hided.Subscribe([this] { HidedAt.push_back(Clock.Time()); });
    }
};
} // namespace

TEST(InvestorManager, OffersFiftyTimesTheIncomeAndFiveBelowAnIncomeOfFive)
{
    // The offer jumps at an income of 5: below it the offer is a flat 5, and from 5 on it is the
    // income times 50, so 5 already gives 250.
    const struct
    {
        BigDecimal Income;
        BigDecimal Offer;
    } cases[] = {
        {BigDecimal(0), BigDecimal(5)},
        {BigDecimal(3), BigDecimal(5)},
        {BigDecimal(5), BigDecimal(250)},
        {BigDecimal(40), BigDecimal(2000)},
        // Exact however large.
        {BigDecimal::Parse("123456789012345678901234567890"), BigDecimal::Parse("6172839450617283945061728394500")}};
    for (const auto& c : cases)
        EXPECT_EQ(InvestorManager::RewardFor(c.Income), c.Offer) << c.Income.ToString();
}

TEST(InvestorManager, OnTheFirstShopComesAtTheFirstCheckAfterAStoreWideUpgrade)
{
    Investor investor;
    EXPECT_FALSE(investor.Figure.ActiveSelf()) << "hidden when the level starts";
    EXPECT_EQ(investor.Popup.Initialized, 1);
    // Checked at 40 s, then every 15 s while nothing is bought: 55, 70...
    investor.Run(60);
    EXPECT_FALSE(investor.Figure.ActiveSelf());
    // Set at 60 s, after the check at 55 s has failed, so nothing happens until the next one at 70
    // s.
    investor.Upgraded = true;
    EXPECT_DOUBLE_EQ(investor.RunUntilShown(20), 70.0);
    // His minute and his smoke, then 100 s until he comes again by himself.
    investor.Run(61);
    EXPECT_FALSE(investor.Figure.ActiveSelf());
    ASSERT_EQ(investor.HidedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(investor.HidedAt[0], 130.0);
    // The 100 s run from the Hided at 130 s, not from the end of the smoke: 130 + 100 = 230.
    EXPECT_DOUBLE_EQ(investor.RunUntilShown(200), 230.0);
}

TEST(InvestorManager, WaitsForAnAdvertisementAndPutsOffInFiveSecondStepsUnderAPopup)
{
    // Level index 1 needs no store-wide upgrade, which leaves the advertisement and the popup as
    // the things holding him back.
    Investor investor(1);
    investor.AdReady = false;
    investor.Run(100);
    EXPECT_FALSE(investor.Figure.ActiveSelf()) << "no advertisement ready, no investor";
    investor.AdReady = true;
    investor.Popups.Open = true;
    investor.Run(0.25);
    // The first check under the popup puts him off to 105.25; then every 5 s.
    investor.Run(12);
    investor.Popups.Open = false;
    // The popup closes at 100 + 0.25 + 12 = 112.25 s. The checks at 105.25 and 110.25 found it
    // open, so the next, at 115.25, lets him in.
    EXPECT_DOUBLE_EQ(investor.RunUntilShown(10), 115.25);
}

TEST(InvestorManager, TheFirstRewardIsFreeAndLaterOnesNeedTheAdvertisementAlsoAfterARestart)
{
    Investor investor(0, true);
    investor.RunUntilShown(60);
    investor.View.Click();
    ASSERT_TRUE(investor.Popup.IsOpen);
    EXPECT_TRUE(investor.Popup.Free);
    EXPECT_EQ(investor.Popup.Shown, BigDecimal(2000));
    // Raised while the popup is open. An amount worked out again on payment would be 50000, so the
    // 2000 in the wallet shows that the offer was fixed on opening.
    investor.Income = BigDecimal(1000);
    investor.Popup.Take();
    EXPECT_EQ(investor.Wallet.Soft(), BigDecimal(2000)) << "the amount shown when it opened";
    EXPECT_EQ(investor.Panel.Count, 1);
    EXPECT_FALSE(investor.Manager.IsFree());

    // The record as the file holds it, read back through the game's registry.
    const auto saved = investor.Manager.Serialize();
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["$type"] = saved->TypeName();
    saved->WriteJson(object);
    EXPECT_EQ(investor.Manager.SaveKey(), "Core.Level.InvestorManager");
    EXPECT_EQ(object.dump(), R"({"$type":"Core.Level.InvestorManager+SaveData, Core","IsFree":false})");
    // A fresh fixture stands for the restart: its wallet is empty and its manager knows of the
    // spent free reward only through the record.
    Investor restarted(1);
    restarted.Manager.Deserialize(Data::SaveDataRegistry::Shared().Read(object).get());
    restarted.RunUntilShown(60);
    restarted.View.Click();
    EXPECT_FALSE(restarted.Popup.Free) << "the free reward is given once per player";
    restarted.Popup.Take();
    EXPECT_EQ(restarted.Wallet.Soft(), BigDecimal(2000));
    // A record of another kind, or none, changes nothing.
    restarted.Manager.Deserialize(nullptr);
    // Falling back to the starting state on a null record would make the reward free a second
    // time.
    EXPECT_FALSE(restarted.Manager.IsFree());
}

TEST(InvestorManager, TakingTheOfferHidesHimAtOnceAndHidedComesAgainAtTheEndOfHisMinute)
{
    Investor investor(0, true);
    ASSERT_DOUBLE_EQ(investor.RunUntilShown(60), 40.0);
    investor.Run(10);
    investor.View.Click();
    investor.Popup.Take();
    // He came at 40 s and the offer is taken 10 s later, so the first Hided is noted at 50 s,
    // before any further tick.
    ASSERT_EQ(investor.HidedAt, std::vector<double>{50.0});
    EXPECT_FALSE(investor.Body.ActiveSelf()) << "his smoke shows";
    EXPECT_TRUE(investor.Smoke.Owner().ActiveSelf());
    // Mend: a tap while the smoke clears does not offer the paid money again.
    investor.View.Click();
    EXPECT_EQ(investor.Popup.Opened, 1);
    investor.Run(1);
    EXPECT_FALSE(investor.Figure.ActiveSelf());
    EXPECT_TRUE(investor.Body.ActiveSelf()) << "reset for his next visit";
    EXPECT_FALSE(investor.Smoke.Owner().ActiveSelf());
    investor.Run(49);
    // One visit raises Hided twice here: when the offer is taken, and at 40 + 60 = 100 s when his
    // minute is over. A subscriber must cope with both.
    EXPECT_EQ(investor.HidedAt, (std::vector<double>{50.0, 100.0}));
    EXPECT_EQ(investor.Wallet.Soft(), BigDecimal(2000)) << "paid once";
}

TEST(InvestorManager, OnLaterShopsComesBackOnlyAHundredSecondsAfterTheGiftLeft)
{
    Investor investor(2);
    ASSERT_DOUBLE_EQ(investor.RunUntilShown(60), 40.0) << "no store-wide upgrade needed";
    investor.Run(60);
    EXPECT_EQ(investor.HidedAt, std::vector<double>{100.0});
    investor.Run(300);
    EXPECT_FALSE(investor.Figure.ActiveSelf()) << "not before the gift has come and gone";
    investor.GiftHided.Raise();
    // He left at 100 s and the gift at 400 s. The wait counts from the gift: 400 + 100 = 500.
    EXPECT_DOUBLE_EQ(investor.RunUntilShown(101), 500.0);
}

TEST(InvestorManager, WithoutAPopupTheInvestorNeverComes)
{
    TestSupport::FloorFigureRig<Core::Level::InvestorView> rig;
    Data::Currency wallet;
    InvestorManager manager;
    // Every other condition for a visit is met: a later shop, an upgrade bought and 100 s run,
    // well past the first check at 40 s. The null popup is therefore what keeps him away.
    manager.Setup({.Appearance = rig.Appearance(),
                   .Popup = nullptr,
                   .TotalIncome = [] { return BigDecimal(1); },
                   .Currency = &wallet,
                   .CurrentLevelIndex = [] { return 1; },
                   .AnyUpgraded = [] { return true; }});
    manager.Initialize();
    rig.Tick = [&] { manager.Tick(); };
    rig.Run(100);
    EXPECT_FALSE(rig.Figure.ActiveSelf());
}
