/*
 * Runs the gift manager on a simulated floor whose clock the tests advance, and checks when the
 * gift appears, when it leaves and what taking it gives. The fixture wires the manager to a fake
 * popup, a real box counter and an investor event, then lets the rig drive its tick. The wait
 * starts only when InvestorHided is raised. A click on the view opens the popup, and the popup's
 * Rewarded event then adds the box.
 */
#include "Core/Level/LootBoxesGiftManager.h"

#include "Core/Level/ILootBoxesGiftPopup.h"
#include "Core/Level/LootBoxesGiftView.h"
#include "Core/Level/LootBoxesManager.h"
#include "Support/FloorFigureRig.h"

#include <gtest/gtest.h>

#include <vector>

using Core::Level::LootBoxesGiftManager;

namespace
{
struct FakeGiftPopup : Core::Level::ILootBoxesGiftPopup
{
    Engine::Event<> Rewarded;
    Engine::Event<> Closed;
    int Opened = 0;
    int Initialized = 0;

    void Initialize() override { ++Initialized; }
    Engine::Event<>& RewardedEvent() override { return Rewarded; }
    Engine::Event<>& ClosedEvent() override { return Closed; }
    void Open() override { ++Opened; }
    bool IsOpen() const override { return Opened > 0; }
};

struct Gift : TestSupport::FloorFigureRig<Core::Level::LootBoxesGiftView>
{
    FakeGiftPopup Popup;
    Core::Level::LootBoxesManager Boxes;
    std::int32_t LevelIndex;
    Engine::Event<> InvestorHided;
    // Declared after the popup, the boxes and the event it gets pointers to, so it is destroyed
    // before them.
    LootBoxesGiftManager Manager;
    std::vector<double> HidedAt;

    explicit Gift(std::int32_t levelIndex = 1) : LevelIndex(levelIndex)
    {
        Manager.Setup({.Appearance = Appearance(),
                       .Popup = &Popup,
                       .LootBoxes = &Boxes,
                       .CurrentLevelIndex = [this] { return LevelIndex; },
                       .InvestorHided = &InvestorHided});
        Manager.Initialize();
        Tick = [this] { Manager.Tick(); };
        // Keeps the clock time of every Hided, so a test can check both how often and when it was
        // raised.
        Manager.Hided.Subscribe([this] { HidedAt.push_back(Clock.Time()); });
    }
};
} // namespace

TEST(LootBoxesGiftManager, ComesAHundredSecondsAfterTheInvestorLeftAndNeverOnTheFirstShop)
{
    Gift first(0);
    first.Run(50);
    first.InvestorHided.Raise();
    EXPECT_LT(first.RunUntilShown(300), 0.0) << "never on the first shop";

    Gift later(2);
    EXPECT_FALSE(later.Figure.ActiveSelf()) << "hidden when the level starts";
    EXPECT_EQ(later.Popup.Initialized, 1);
    later.Run(300);
    EXPECT_FALSE(later.Figure.ActiveSelf()) << "it waits for the investor";
    later.InvestorHided.Raise();
    // The investor leaves at 300, so the gift is due at 300 + 100 = 400.
    EXPECT_DOUBLE_EQ(later.RunUntilShown(101), 400.0);
    // Its minute, then it waits for the investor again.
    later.Run(61);
    EXPECT_EQ(later.HidedAt, std::vector<double>{460.0});
    EXPECT_FALSE(later.Figure.ActiveSelf());
    EXPECT_LT(later.RunUntilShown(300), 0.0);
}

TEST(LootBoxesGiftManager, IsPutOffInFiveSecondStepsWhileAPopupIsOpenAndWaitsForAnAdvertisement)
{
    Gift gift;
    gift.InvestorHided.Raise();
    gift.Popups.Open = true;
    // 112 falls between two retries, so closing the popup then must not bring the gift at once.
    gift.Run(112);
    EXPECT_FALSE(gift.Figure.ActiveSelf());
    gift.Popups.Open = false;
    // Put off at 100, 105 and 110: next at 115.
    EXPECT_DOUBLE_EQ(gift.RunUntilShown(10), 115.0);

    Gift noAds;
    noAds.AdReady = false;
    noAds.InvestorHided.Raise();
    EXPECT_LT(noAds.RunUntilShown(200), 0.0);
}

TEST(LootBoxesGiftManager, TakingTheGiftAddsOneBoxAtOnceAndHidedComesAgainAtTheEndOfItsMinute)
{
    Gift gift;
    gift.InvestorHided.Raise();
    ASSERT_DOUBLE_EQ(gift.RunUntilShown(101), 100.0);
    gift.Run(10);
    gift.View.Click();
    EXPECT_EQ(gift.Popup.Opened, 1);
    gift.Popup.Rewarded.Raise();
    EXPECT_EQ(gift.Boxes.LootBoxesCount(), 1);
    // Shown at 100 and taken 10 seconds later: the reward itself raises the first Hided.
    EXPECT_EQ(gift.HidedAt, std::vector<double>{110.0});
    EXPECT_FALSE(gift.Body.ActiveSelf()) << "its smoke shows";
    gift.View.Click();
    EXPECT_EQ(gift.Popup.Opened, 1) << "a gift taken is not offered again while its smoke clears";
    gift.Run(51);
    // The minute still runs from the showing, 100 + 60 = 160, and its end raises Hided again
    // without adding a second box.
    EXPECT_EQ(gift.HidedAt, (std::vector<double>{110.0, 160.0}));
    EXPECT_EQ(gift.Boxes.LootBoxesCount(), 1);
}
