/*
 * Checks how stat changes, given as functions of the old value, spread over the machines and
 * cashiers of a shop. The tests run a real StatsManager over two fake lists and read the results
 * straight from the holders, not through the manager. A new holder's stats start at 1, so an
 * expected value is the product of the factors that reached it. A holder added between two calls
 * is missed by the first and met by the second.
 */
#include "Core/Level/StatsManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

using Core::Level::StatsManager;
using Data::MachineType;
using Data::StatType;

namespace
{
class Holder final : public Data::IHasStat
{
public:
    // The list fixes which stats the holder has; a stat outside it reads as 1 and is passed over
    // by store-wide changes.
    explicit Holder(std::initializer_list<StatType> kinds) : _stats(kinds) {}
    Data::Stats& Stats() override { return _stats; }
    const Data::Stats& Stats() const override { return _stats; }

private:
    Data::Stats _stats;
};

// Machines have no Speed and cashiers no Income, while both have ProduceTime, so a store-wide
// change can be shown to reach one list, the other or both.
Holder MachineHolder() { return Holder{StatType::Income, StatType::ProduceTime}; }
Holder CashierHolder()
{
    return Holder{StatType::Speed, StatType::ProduceTime, StatType::InstantProduce, StatType::PerfectProduce};
}

struct FakeMachines final : Core::Level::IMachineStatsList
{
    std::size_t MachinesCount() const override { return Types.size(); }
    MachineType MachineTypeAt(std::size_t index) const override { return Types[index]; }
    Data::IHasStat& MachineStatsAt(std::size_t index) override { return Holders[index]; }

    // Types and Holders run in parallel: entry i of each describes machine i, so both must grow
    // together.
    std::vector<MachineType> Types;
    // A deque, because MachineStatsAt hands out references to its elements, and push_back on a
    // deque leaves those valid where a vector might move them.
    std::deque<Holder> Holders;
};

struct FakeCashiers final : Core::Level::ICashierStatsList
{
    std::size_t CashiersCount() const override { return Holders.size(); }
    Data::IHasStat& CashierStatsAt(std::size_t index) override { return Holders[index]; }

    std::deque<Holder> Holders;
};

// A level with a Cat, a Dog and a second Cat (locked or not is the machines' business), and a
// player's cashier plus one hired cashier.
class StatsManagerTest : public ::testing::Test
{
protected:
    StatsManagerTest()
    {
        for (MachineType type : {MachineType::Cat, MachineType::Dog, MachineType::Cat})
        {
            // One push to each list per machine keeps the indices in step.
            Machines.Types.push_back(type);
            Machines.Holders.push_back(MachineHolder());
        }
        // The first cashier is the one SetToPlayer changes; the second stands for a hired one.
        Cashiers.Holders.push_back(CashierHolder());
        Cashiers.Holders.push_back(CashierHolder());
    }

    std::vector<float> MachineValues(StatType stat) const
    {
        std::vector<float> values;
        for (const Holder& h : Machines.Holders)
            values.push_back(h.Stats().Get(stat));
        return values;
    }

    std::vector<float> CashierValues(StatType stat) const
    {
        std::vector<float> values;
        for (const Holder& h : Cashiers.Holders)
            values.push_back(h.Stats().Get(stat));
        return values;
    }

    static float Twice(float v) { return v * 2.0f; }
    static float Half(float v) { return v * 0.5f; }

    FakeMachines Machines;
    FakeCashiers Cashiers;
    // Declared after the two lists because it is built from them, and members are built in order
    // of declaration.
    StatsManager Manager{Machines, Cashiers};
};

using Values = std::vector<float>;
} // namespace

TEST_F(StatsManagerTest, StoreWideChangesReachOnlyHoldersOfTheStat)
{
    Manager.Set(StatType::Income, [](float v) { return v * 1.5f; });
    Manager.Set(StatType::Speed, Twice);
    Manager.Set(StatType::ProduceTime, Twice);
    EXPECT_EQ(MachineValues(StatType::Income), (Values{1.5f, 1.5f, 1.5f}));
    // The doubled Speed leaves no trace here: machines lack the stat, so it still reads 1.
    EXPECT_EQ(MachineValues(StatType::Speed), (Values{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(MachineValues(StatType::ProduceTime), (Values{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(CashierValues(StatType::Speed), (Values{2.0f, 2.0f}));
    EXPECT_EQ(CashierValues(StatType::ProduceTime), (Values{2.0f, 2.0f}));
}

TEST_F(StatsManagerTest, AMachineKindChangeReachesTheFirstMachineOfThatKind)
{
    Manager.Set(MachineType::Cat, StatType::Income, Twice);
    Manager.Set(MachineType::Dog, StatType::ProduceTime, Twice);
    // Two Cats are present, at 0 and 2, and only index 0 is doubled: the search by kind stops at
    // its first match.
    EXPECT_EQ(MachineValues(StatType::Income), (Values{2.0f, 1.0f, 1.0f}));
    EXPECT_EQ(MachineValues(StatType::ProduceTime), (Values{1.0f, 2.0f, 1.0f}));
    // No Rhino stands in the shop, so a change aimed at that kind throws instead of being dropped
    // silently.
    EXPECT_THROW(Manager.Set(MachineType::Rhino, StatType::Income, Twice), std::out_of_range);
}

TEST_F(StatsManagerTest, PlayerAndSingleHolderChanges)
{
    Manager.SetToPlayer(StatType::PerfectProduce, [](float v) { return v * 1.05f; });
    Manager.Set(Cashiers.Holders[1], StatType::Speed, Twice);
    // Exact comparison is fine here, since 1 times 1.05f is 1.05f itself with nothing to round.
    EXPECT_EQ(CashierValues(StatType::PerfectProduce), (Values{1.05f, 1.0f}));
    EXPECT_EQ(CashierValues(StatType::Speed), (Values{1.0f, 2.0f}));

    FakeCashiers none;
    StatsManager empty(Machines, none);
    // With no cashier in the list there is no player to change, and the call throws.
    EXPECT_THROW(empty.SetToPlayer(StatType::Speed, Twice), std::out_of_range);
}

TEST_F(StatsManagerTest, StarDoublingsAndAStoreWideUpgradeMultiply)
{
    // Upgraded past 10 and 25, then an all-income upgrade of 1.5.
    Manager.Set(Machines.Holders[0], StatType::Income, Twice);
    Manager.Set(Machines.Holders[0], StatType::Income, Twice);
    Manager.Set(StatType::Income, [](float v) { return v * 1.5f; });
    // The first machine has 1 x 2 x 2 x 1.5 = 6; the others only got the store-wide 1.5.
    EXPECT_EQ(MachineValues(StatType::Income), (Values{6.0f, 1.5f, 1.5f}));
}

TEST_F(StatsManagerTest, ABoostReachesOnlyTheCashiersPresentWhenItStarts)
{
    Manager.Set(StatType::Speed, Twice);
    Cashiers.Holders.push_back(CashierHolder());
    // The change was applied once to those present and is not remembered, so the third cashier
    // still has 1.
    EXPECT_EQ(CashierValues(StatType::Speed), (Values{2.0f, 2.0f, 1.0f}));
    // The boost puts itself on the newcomer, and ends on everyone.
    Manager.Set(Cashiers.Holders[2], StatType::Speed, Twice);
    // Halving hits all three, so the newcomer must have been doubled first; otherwise it would end
    // at 0.5 instead of 1.
    Manager.Set(StatType::Speed, Half);
    EXPECT_EQ(CashierValues(StatType::Speed), (Values{1.0f, 1.0f, 1.0f}));
}

TEST_F(StatsManagerTest, WearingAndTakingOffRestoresTheStatsUpToRounding)
{
    // Neither 1.3 nor 1.1 is exact in binary, so multiplying and dividing back may miss 1 by a
    // last digit. That is why the checks below use EXPECT_FLOAT_EQ, which allows 4 units in the
    // last place.
    const float income = 1.3f;
    const float extra = 1.1f;
    Manager.Set(StatType::Income, [&](float v) { return v * income; });
    Manager.SetToPlayer(StatType::Speed, [&](float v) { return v * extra; });
    Manager.Set(StatType::Income, [&](float v) { return v / income; });
    Manager.SetToPlayer(StatType::Speed, [&](float v) { return v / extra; });
    for (float v : MachineValues(StatType::Income))
        EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FLOAT_EQ(CashierValues(StatType::Speed)[0], 1.0f);
}
