/*
 * Follows a machine from its purchase to its top level through the same path a player takes: a tap
 * on the machine opens the panel, and the panel's button buys. The first purchase unlocks the
 * machine and puts its first slot in a box, which the test has to click before the slot becomes
 * free. Later purchases raise the level, the income and, at certain levels, the number of slots.
 * Restoring a level skips the boxes and opens the slots directly.
 */
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/Box.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Data/StatType.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <vector>

using Core::Level::Box;
using Core::Level::BoxView;
using Core::Level::MachinesManager;
using Data::BigDecimal;
using TestSupport::FakeMachinePanel;
using TestSupport::Shop;

namespace
{
// The cat machine of the shop: unlock price 100, start income 10, slots opening at 5.
struct CatShop : Shop
{
    // The references are set from top to bottom, and the order matters: Cats is taken from
    // Machines, and Upgrades from Cats.
    MachinesManager& Machines = Get<MachinesManager>();
    FakeMachinePanel& Panel = Get<FakeMachinePanel>();
    Core::Level::Machine& Cats = *Machines.Machines()[0];
    Core::Level::MachineUpgradeController& Upgrades = Cats.Upgrades();
    std::vector<BoxView*> Boxes;
    // Declared after Boxes, so the subscription ends before the list its handler writes to is
    // destroyed. Created is reached through the class, not through this shop, so the handler must
    // not outlive the shop.
    Engine::Subscription BoxCreated = Box::Created().SubscribeScoped([this](BoxView& view) { Boxes.push_back(&view); });

    // Taps the machine and presses the panel's upgrade button.
    void Buy()
    {
        // The tap has to come first, because the button reaches a machine only while the panel is
        // open for it.
        Cats.View().Click();
        Panel.UpgradeClick().Raise();
    }
};
} // namespace

TEST(MachineUpgradeControllerTest, BuyingBoxesTheFirstSlotWhichOpensHalfASecondAfterTheTap)
{
    CatShop shop;
    int unlocked = 0, upgraded = 0;
    const auto u1 = shop.Machines.NewMachineUnlocked.SubscribeScoped([&] { ++unlocked; });
    const auto u2 = shop.Machines.AnyMachineUpgraded.SubscribeScoped([&] { ++upgraded; });

    // One short of the unlock price of 100, so the attempt must leave both level and money as they
    // were.
    shop.Earn(99);
    EXPECT_FALSE(shop.Upgrades.CanUpgrade());
    shop.Buy();
    EXPECT_EQ(shop.Upgrades.Level(), 0);
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), BigDecimal(99));

    shop.Earn(1);
    EXPECT_TRUE(shop.Cats.View().IsNotifyShown());
    // Drops whatever the failed attempt recorded, so the list checked below covers a single
    // purchase.
    shop.Panel.Calls.clear();
    shop.Buy();
    EXPECT_EQ(shop.Upgrades.Level(), 1);
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), BigDecimal());
    // Unlocking closes the panel, while an upgrade leaves it open, as the next test relies on.
    EXPECT_EQ(shop.Panel.Calls, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(unlocked, 1);
    // Level 0 to 1 is announced as an unlock and not also as an upgrade.
    EXPECT_EQ(upgraded, 0);
    EXPECT_TRUE(shop.Cats.View().IsUnlockedShown());
    EXPECT_FALSE(shop.Cats.View().IsNotifyShown());

    auto& slot = *shop.Cats.View().Grades()[0];
    ASSERT_EQ(shop.Boxes.size(), 1u);
    EXPECT_TRUE(slot.InBox());
    EXPECT_FALSE(slot.IsFree());
    shop.Seconds(2);
    EXPECT_FALSE(slot.IsFree()) << "the slot waits for its box";

    shop.Boxes[0]->Click();
    shop.Boxes[0]->Click();
    // Checks on both sides of the half second: not yet free at 0.45 s, free at 0.55 s. The second
    // click must not restart the wait.
    shop.Seconds(0.45);
    EXPECT_FALSE(slot.IsFree());
    shop.Seconds(0.1);
    EXPECT_TRUE(slot.IsFree());
    EXPECT_FALSE(shop.Cats.View().Grades()[1]->Unlocked()) << "a second tap opens nothing more";
}

TEST(MachineUpgradeControllerTest, UpgradesThroughThePanelDoublingIncomeAtStarsAndBoxingSlotsAtBonusLevels)
{
    CatShop shop;
    shop.Earn(100);
    shop.Buy();
    shop.Earn(1'000'000);
    int upgraded = 0;
    const auto counting = shop.Machines.AnyMachineUpgraded.SubscribeScoped([&] { ++upgraded; });
    shop.Cats.View().Click();
    // One tap serves all eight presses, since the panel stays open: 1 + 8 = 9.
    for (int i = 0; i < 8; ++i)
        shop.Panel.UpgradeClick().Raise();
    EXPECT_EQ(shop.Upgrades.Level(), 9);
    EXPECT_EQ(upgraded, 8);
    EXPECT_EQ(shop.Upgrades.Income(), BigDecimal(19));
    EXPECT_EQ(shop.Boxes.size(), 2u) << "level 5 boxed the second slot";
    EXPECT_TRUE(shop.Cats.View().Grades()[1]->InBox());
    EXPECT_EQ(shop.Panel.Calls.back(), "update animated");

    shop.Panel.UpgradeClick().Raise();
    EXPECT_EQ(shop.Upgrades.Level(), 10);
    EXPECT_FLOAT_EQ(shop.Upgrades.Stats().Get(Data::StatType::Income), 2.0f);
    // Income goes from 19 at level 9 to 40 at level 10, because the multiplier of 2 arrives with
    // level 10: 20 x 2.
    EXPECT_EQ(shop.Upgrades.Income(), BigDecimal(40));
    EXPECT_EQ(shop.Panel.Last.Level, 10);

    // Once the panel has closed the button no longer reaches the machine.
    shop.Panel.Hide();
    shop.Panel.UpgradeClick().Raise();
    EXPECT_EQ(shop.Upgrades.Level(), 10);
}

TEST(MachineUpgradeControllerTest, TwoTapsOnAnOpenPanelStillBuyOnePerClick)
{
    CatShop shop;
    shop.Earn(100);
    shop.Buy();
    shop.Earn(1000);
    shop.Cats.View().Click();
    // A second tap on the same machine, this time through its slot. If it connected the button
    // once more, one press would buy twice and end at level 3.
    shop.Cats.View().Grades()[0]->Click();
    shop.Panel.UpgradeClick().Raise();
    EXPECT_EQ(shop.Upgrades.Level(), 2);
}

TEST(MachineUpgradeControllerTest, AtTheMaximumNothingIsSpent)
{
    CatShop shop;
    MachinesManager::SaveData record;
    record.MachineLevels = {50};
    shop.Machines.Deserialize(&record);
    EXPECT_TRUE(shop.Upgrades.IsMax());
    // Far more than enough, so that CanUpgrade can only be false because of the level.
    shop.Earn(1'000'000'000);
    EXPECT_FALSE(shop.Upgrades.CanUpgrade());
    shop.Buy();
    EXPECT_EQ(shop.Upgrades.Level(), 50);
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), BigDecimal(1'000'000'000));
}

TEST(MachineUpgradeControllerTest, RestoringLevelTwentySixGivesFourTimesTheIncome)
{
    CatShop shop;
    shop.Upgrades.Deserialize(26);
    // Two doublings have been reached by level 26, the first at level 10, and they multiply: 2 x 2
    // = 4.
    EXPECT_FLOAT_EQ(shop.Upgrades.Stats().Get(Data::StatType::Income), 4.0f);
    // Level 26 is past the slot level of 5, yet no box appears: a restored slot is free straight
    // away.
    EXPECT_TRUE(shop.Boxes.empty());
    EXPECT_TRUE(shop.Cats.View().Grades()[1]->IsFree());
}
