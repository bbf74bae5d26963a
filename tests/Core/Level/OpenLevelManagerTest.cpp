/*
 * Checks the money a level starts with. On a first start the wallet gets the unlock price of the
 * first machine; on a later start it gets what was saved, and a level without machines gives
 * nothing.
 */
#include "Core/Level/OpenLevelManager.h"

#include "Data/Currency.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"
#include "Support/TestGame.h"

#include <gtest/gtest.h>

using Data::BigDecimal;
using TestSupport::TestGame;

// The test shop's first machine unlocks for 100: a first start brings exactly that, a restored save nothing more.
TEST(OpenLevelManagerTest, AFirstStartBringsTheFirstMachinesUnlockPriceAndARestoredSaveDoesNot)
{
    TestGame test(TestSupport::RegisterShopScreens);
    Engine::Scene& first = test.Load("ShopLevel");
    Engine::Container& level = test.LevelOf(first);
    EXPECT_EQ(level.Resolve<Core::Level::OpenLevelManager>().StartMoney(), BigDecimal(100));
    auto& wallet = level.Resolve<Data::Currency>();
    EXPECT_EQ(wallet.Soft(), BigDecimal(100));
    ASSERT_TRUE(wallet.TryToSpend(BigDecimal(40)));
    // Pausing comes before unloading, while the level and its wallet still exist to be saved.
    test.Game().GetApplication().NotifyPause(true);
    test.Unload(first);

    Engine::Scene& again = test.Load("ShopLevel");
    // 100 - 40 = 60 comes back. A second grant of start money would show here as 160, and a lost
    // save as 100.
    EXPECT_EQ(test.LevelOf(again).Resolve<Data::Currency>().Soft(), BigDecimal(60));
}

TEST(OpenLevelManagerTest, ALevelWithoutMachinesStartsWithNothing)
{
    TestGame test;
    Engine::Scene& scene = test.Load("TestLevel");
    EXPECT_EQ(test.LevelOf(scene).Resolve<Data::Currency>().Soft(), BigDecimal());
}
