/*
 * Checks a set of multipliers in which each held kind starts at 1, and the wording that shows such
 * a multiplier as a percentage. The kinds held are fixed by the constructor's list. Set hands the
 * current value to a function and stores what it returns, and Get answers 1 for a kind that isn't
 * held.
 */
#include "Data/Stats.h"
#include "Data/StatsExtensions.h"

#include <gtest/gtest.h>

#include <vector>

using Data::Stats;
using Data::StatType;

namespace
{
// Doubling makes a change that was wrongly taken visible, as 1 would become 2.
const auto TIMES_TWO = [](float v) { return v * 2.0f; };
} // namespace

TEST(Stats, HeldKindsStartAtOneAndMissingKindsStayAtOne)
{
    Stats machine{StatType::Income, StatType::ProduceTime};
    // A change to a kind that isn't held is dropped without an error, and doesn't add the kind.
    // The same goes for a number outside the enumeration.
    machine.Set(StatType::Speed, TIMES_TWO);
    machine.Set(static_cast<StatType>(7), TIMES_TWO);
    for (StatType kind : {StatType::Income, StatType::ProduceTime, StatType::Speed, StatType::InstantProduce,
                          StatType::PerfectProduce, static_cast<StatType>(7), static_cast<StatType>(-1)})
        EXPECT_EQ(machine.Get(kind), 1.0f) << static_cast<int>(kind);
    EXPECT_TRUE(machine.Has(StatType::Income));
    EXPECT_FALSE(machine.Has(StatType::Speed));
}

TEST(Stats, SetAppliesTheChangeToTheCurrentValue)
{
    Stats cashier{StatType::Speed, StatType::ProduceTime, StatType::InstantProduce, StatType::PerfectProduce};
    // Changes build on each other: 1 * 2 * 1.5 gives 3.
    cashier.Set(StatType::Speed, TIMES_TWO);
    cashier.Set(StatType::Speed, [](float v) { return v * 1.5f; });
    cashier.Set(StatType::PerfectProduce, [](float v) { return v + 0.05f; });
    EXPECT_EQ(cashier.Get(StatType::Speed), 3.0f);
    EXPECT_EQ(cashier.Get(StatType::PerfectProduce), 1.05f);
    EXPECT_EQ(cashier.Get(StatType::ProduceTime), 1.0f);
}

TEST(StatsExtensions, ToTextWritesTheRoundedPercentInTheStatsWording)
{
    struct Case
    {
        StatType Stat;
        float Value;
        const char* Text;
    };
    // The percentage is (value - 1) * 100, rounded. 1.125 gives 12.5, which goes to 12, and 1.375
    // gives 37.5, which goes to 38; both values are exact in binary, so these are true halves. The
    // plus sign is fixed text, hence "+-10%", and 0.9999 must come out as 0 without a minus. An
    // unknown kind gives empty text.
    const std::vector<Case> cases = {
        {StatType::Income, 1.25f, "+25% All Profit"},
        {StatType::Speed, 1.1f, "Walk +10% faster"},
        {StatType::PerfectProduce, 1.05f, "+5% chance to make perfect pet"},
        {StatType::InstantProduce, 1.2f, "+20% chance to make pet instantly"},
        {StatType::ProduceTime, 1.0f, "Pets are made +0% faster"},
        {StatType::Income, 0.9f, "+-10% All Profit"},
        {StatType::Income, 1.125f, "+12% All Profit"}, // exactly halfway: to the even neighbour
        {StatType::Income, 1.375f, "+38% All Profit"},
        {StatType::Income, 0.9999f, "+0% All Profit"},
        {static_cast<StatType>(5), 1.5f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Data::StatsExtensions::ToText(c.Stat, c.Value), c.Text) << c.Value;
}
