/*
 * Takes a shop floor through one save and restore: machines, a seat, cashiers and money are set,
 * the application is paused, and the scene is unloaded and loaded again. The expectations then
 * read the container of the new scene, so they show what came through the save and not what the
 * old managers still held. The pause has to come before the unload.
 */
#include "Core/Level/LevelInstaller.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/OrdersManager.h"
#include "Core/Level/SaveManager.h"
#include "Core/Level/SeatsManager.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Core::Level;
using Data::MachineType;

TEST(LevelInstallerTest, TheFloorIsSavedOnPauseAndRestoredByTheNextLevelContainer)
{
    TestSupport::Shop shop(false);
    EXPECT_EQ(shop.Get<CashiersManager>().Cashiers().size(), 1u) << "the player's cashier exists from the start";
    shop.RestoreMachines({3, 0, 1});
    shop.Get<SeatsManager>().UnlockSeat(2);
    CashiersManager::SaveData cashiers;
    // The saved count leaves out the player's own cashier, so 2 here is expected as 3 cashiers
    // after the reload.
    cashiers.CashiersCount = 2;
    shop.Get<CashiersManager>().Deserialize(&cashiers);
    shop.Earn(1234);
    shop.Game.Game().GetApplication().NotifyPause(true);
    shop.Game.Game().GetApplication().NotifyPause(false);
    shop.Game.Unload(*shop.Scene);

    Engine::Scene& again = shop.Game.Load("ShopLevel");
    Engine::Container& level = shop.Game.LevelOf(again);
    const auto& machines = level.Resolve<MachinesManager>().Machines();
    std::vector<std::int32_t> levels;
    for (const auto& machine : machines)
        levels.push_back(machine->Upgrades().Level());
    EXPECT_EQ(levels, (std::vector<std::int32_t>{3, 0, 1}));
    // Level 0 means not bought: the machine at index 2 came back at level 1 and shows as unlocked,
    // the one at index 1 does not.
    EXPECT_TRUE(machines[2]->View().IsUnlockedShown());
    EXPECT_FALSE(machines[1]->View().IsUnlockedShown());
    // The orders learnt about the restored foxes.
    EXPECT_EQ(level.Resolve<OrdersManager>().AvailableTypes(),
              (std::vector<MachineType>{MachineType::Cat, MachineType::Fox}));
    std::size_t unlocked = 0;
    for (const auto& seat : level.Resolve<SeatsManager>().Seats())
        unlocked += seat->IsUnlocked() ? 1 : 0;
    EXPECT_EQ(unlocked, 3u);
    EXPECT_EQ(level.Resolve<CashiersManager>().Cashiers().size(), 3u);
    EXPECT_EQ(level.Resolve<Data::Currency>().Soft(), Data::BigDecimal(1234));
}
