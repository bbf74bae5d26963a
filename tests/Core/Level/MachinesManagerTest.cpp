/*
 * Checks how the manager restores and saves machine levels, and how it looks up free machines and
 * adds up their incomes. Levels are matched to machines by position, and a saved list of the wrong
 * length is fitted to the machines the shop has. Restoring announces each machine with a level
 * above 0, so a listener has to subscribe before the restore.
 */
#include "Core/Level/MachinesManager.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineView.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Core::Level::MachinesManager;
using Data::BigDecimal;
using Data::MachineType;
using TestSupport::Shop;

namespace
{
std::vector<std::int32_t> Levels(const MachinesManager& machines)
{
    const auto saved = machines.Serialize();
    // The cast to a reference throws std::bad_cast if the record is of another type. The levels
    // are copied out while saved still owns them.
    return dynamic_cast<const MachinesManager::SaveData&>(*saved).MachineLevels;
}

void Restore(MachinesManager& machines, std::vector<std::int32_t> levels)
{
    MachinesManager::SaveData record;
    record.MachineLevels = std::move(levels);
    machines.Deserialize(&record);
}
} // namespace

TEST(MachinesManagerTest, RestoresSavedLevelsAndAnnouncesEachBoughtMachine)
{
    struct Case
    {
        std::vector<std::int32_t> Saved;
        std::vector<std::int32_t> Levels;
        int Unlocks;
    };
    // The shop has three machines: {2} is filled up with zeros to {2, 0, 0}, and the fourth entry
    // of {1, 1, 1, 7} is dropped. Unlocks counts the levels above 0 that are kept, so that last
    // case gives 3 and not 4.
    const std::vector<Case> cases = {
        {{3, 0, 1}, {3, 0, 1}, 2},
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{2}, {2, 0, 0}, 1},
        {{1, 1, 1, 7}, {1, 1, 1}, 3},
    };
    for (const Case& c : cases)
    {
        Shop shop;
        auto& machines = shop.Get<MachinesManager>();
        int unlocks = 0;
        const auto counting = machines.NewMachineUnlocked.SubscribeScoped([&unlocks] { ++unlocks; });
        Restore(machines, c.Saved);
        EXPECT_EQ(Levels(machines), c.Levels) << c.Saved.size();
        EXPECT_EQ(unlocks, c.Unlocks) << c.Saved.size();
        for (std::size_t i = 0; i < machines.Machines().size(); ++i)
        {
            const auto& machine = *machines.Machines()[i];
            // A restored machine works at once: no box, no animation.
            EXPECT_EQ(machine.View().IsUnlockedShown(), c.Levels[i] > 0) << i;
            EXPECT_EQ(machine.IsFree(), c.Levels[i] > 0) << i;
        }
    }
}

TEST(MachinesManagerTest, RestoringASlotOpeningLevelOpensTheNextSlot)
{
    Shop shop;
    auto& machines = shop.Get<MachinesManager>();
    Restore(machines, {5});
    const auto& grades = machines.Machines()[0]->View().Grades();
    // Level 5 on the first machine opens its second slot, with no box to click in between.
    EXPECT_TRUE(grades[0]->IsFree());
    EXPECT_TRUE(grades[1]->IsFree());

    // The counterpart one level lower: at 4 the second slot must still be locked.
    Shop before;
    Restore(before.Get<MachinesManager>(), {4});
    EXPECT_FALSE(before.Get<MachinesManager>().Machines()[0]->View().Grades()[1]->Unlocked());
}

TEST(MachinesManagerTest, FindsTheFirstFreeMachineOfAKindAndSumsTheIncomes)
{
    Shop shop;
    auto& machines = shop.Get<MachinesManager>();
    EXPECT_EQ(machines.InitialMachineType(), MachineType::Cat);
    EXPECT_EQ(machines.TotalIncome(), BigDecimal());
    // At level 0 a machine is locked, and so never counts as free.
    EXPECT_FALSE(machines.HasFreeMachineFor(MachineType::Cat));

    Restore(machines, {1, 1, 0});
    EXPECT_TRUE(machines.HasFreeMachineFor(MachineType::Cat));
    EXPECT_TRUE(machines.HasFreeMachineFor(MachineType::Dog));
    EXPECT_FALSE(machines.HasFreeMachineFor(MachineType::Fox));
    // Compares addresses, so it must be the second machine itself and not one that merely has the
    // same kind.
    EXPECT_EQ(&machines.GetFreeMachineFor(MachineType::Dog), machines.Machines()[1].get());
    // Level 1 incomes: 10 for the cats, 20 for the dogs; a locked machine earns nothing.
    EXPECT_EQ(machines.TotalIncome(), BigDecimal(30));

    // At level 1 the dog machine has a single open slot, so taking it leaves the machine with none
    // free.
    machines.Machines()[1]->GetFreeMachineGrade().Take();
    EXPECT_FALSE(machines.HasFreeMachineFor(MachineType::Dog));
}
