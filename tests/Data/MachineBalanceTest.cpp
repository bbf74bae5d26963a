/*
 * Pins down a machine's balance: what it earns and costs at a level, which levels give a bonus,
 * how its stars fill, and which inputs are refused. Most tests build a machine through the Curves
 * helper and compare results with worked values. The JSON tests start from one valid document,
 * break a single key of it and look for the exact complaint. Bounds are checked both through the
 * JSON reader and through the constructor, because a balance can be made either way.
 */
#include "Data/MachineBalance.h"
#include "Data/DataError.h"
#include "Support/BigDecimalPrinter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

using Data::BigDecimal;
using Data::MachineBalance;

namespace
{
// A machine earning 10 and costing 100 at level 1, without fixed lists, up to level 250.
MachineBalance Curves(std::int32_t maxLevel = 250, std::vector<std::int64_t> upgradesCost = {},
                      std::vector<std::int64_t> income = {})
{
    // The bonus levels {5, 10} have to stay within maxLevel, and the star cases go down to a
    // maxLevel of 10, so a higher entry here would make those machines invalid.
    return MachineBalance(3.0f, 10, 100, 50, maxLevel, {5, 10}, std::move(upgradesCost), std::move(income));
}

nlohmann::json ValidJson()
{
    // The fixed lists are short on purpose: one price and two incomes, so level 2's price and
    // level 3's income already come from the curve.
    return nlohmann::json::parse(R"({
        "startProduceTime": 2.5, "startIncome": 10, "startUpgradePrice": 100, "unlockPrice": 40,
        "maxLevel": 100, "newGradesOpenLevel": [5, 20], "hardcodedUpgradesCost": [60], "hardcodedIncome": [7, 8]
    })");
}
} // namespace

TEST(MachineBalance, IncomeFollowsTheCurveRoundedUpWhileSmall)
{
    const MachineBalance balance = Curves();
    // The expected values fit 10 * 1.08^(level - 1), rounded up: level 2 gives 10.8 and so 11,
    // level 5 gives 13.6 and so 14. Level 0, a machine not yet bought, earns nothing.
    const std::vector<std::pair<std::int32_t, BigDecimal>> cases = {
        {0, BigDecimal(0)},
        {1, BigDecimal(10)},
        {2, BigDecimal(11)},
        {5, BigDecimal(14)},
        {10, BigDecimal(20)},
        {50, BigDecimal(435)},
        {100, BigDecimal(20369)},
        // A mantissa past nine digits keeps its fraction.
        {200, BigDecimal(mpz_class("448054433048"), -4)},
    };
    for (const auto& [level, income] : cases)
        EXPECT_EQ(balance.Income(level), income) << level;
}

TEST(MachineBalance, UpgradePriceFollowsItsCurve)
{
    const MachineBalance balance = Curves();
    // These fit 100 * 1.2^(level - 1), rounded up: level 5 gives 207.36 and so 208.
    const std::vector<std::pair<std::int32_t, BigDecimal>> cases = {
        {0, BigDecimal(0)},   {1, BigDecimal(100)},  {2, BigDecimal(120)},
        {5, BigDecimal(208)}, {10, BigDecimal(516)}, {50, BigDecimal(758372)},
    };
    for (const auto& [level, price] : cases)
        EXPECT_EQ(balance.UpgradePrice(level), price) << level;
}

TEST(MachineBalance, FixedListsReplaceTheCurveOnlyForTheirLevels)
{
    // Entries unlike the curve, so the curve's continuation is recognisable.
    const MachineBalance fixed = Curves(250, {1, 2}, {7, 8, 9});
    const MachineBalance curve = Curves();
    EXPECT_EQ(fixed.Income(1), BigDecimal(7));
    EXPECT_EQ(fixed.Income(3), BigDecimal(9));
    // The curve goes on from the level itself and does not restart after the list: level 4 is 10 *
    // 1.08^3 = 12.6, rounded up to 13, whatever the three fixed entries say.
    EXPECT_EQ(fixed.Income(4), curve.Income(4));
    EXPECT_EQ(fixed.Income(4), BigDecimal(13));
    EXPECT_EQ(fixed.UpgradePrice(2), BigDecimal(2));
    EXPECT_EQ(fixed.UpgradePrice(3), curve.UpgradePrice(3));
}

TEST(MachineBalance, BonusLevels)
{
    const MachineBalance balance = Curves();
    // Profit bonuses fall on the star thresholds, and level 0 counts as one too. They do not
    // depend on the machine's own list, which decides only the machine bonus below.
    for (std::int32_t level : {0, 10, 25, 50, 75, 100, 150, 200, 250})
        EXPECT_TRUE(balance.IsProfitBonus(level)) << level;
    for (std::int32_t level : {-1, 1, 11, 249, 251})
        EXPECT_FALSE(balance.IsProfitBonus(level)) << level;
    for (std::int32_t level : {5, 10})
        EXPECT_TRUE(balance.IsMachineBonus(level)) << level;
    for (std::int32_t level : {0, 6, 20})
        EXPECT_FALSE(balance.IsMachineBonus(level)) << level;
}

TEST(MachineBalance, StarsFillPerThresholdAndTurnGreenPastTheFifth)
{
    struct Case
    {
        std::int32_t MaxLevel;
        std::int32_t Level;
        MachineBalance::StarsInfo Stars;
    };
    // The thresholds are 10, 25, 50, 75, 100, 150, 200 and 250. Progress is the share of the way
    // from the last one reached to the next: level 12 is (12 - 10) / (25 - 10) = 2/15, level 99 is
    // (99 - 75) / 25 = 0.96. Up to level 149 at most five plain stars show; from 150 the count
    // starts again with green ones, three of them when maxLevel is 250. A lower maxLevel shows
    // only the stars it can reach, so 50 gives three.
    const std::vector<Case> cases = {
        {100, 0, {5, 0, 0.0f, false}},
        {100, 12, {5, 1, 2.0f / 15.0f, false}},
        {100, 99, {5, 4, 0.96f, false}},
        {100, 100, {5, 5, 0.0f, false}},
        {250, 149, {5, 5, 0.98f, false}},
        {250, 150, {3, 1, 0.0f, true}},
        {250, 175, {3, 1, 0.5f, true}},
        {250, 250, {3, 3, 0.0f, true}},
        {10, 10, {1, 1, 0.0f, false}},
        {50, 30, {3, 2, 0.2f, false}},
        // Below the first threshold there is nothing to fill (and no span to divide by).
        {100, -3, {5, 0, 0.0f, false}},
    };
    for (const Case& c : cases)
    {
        const MachineBalance::StarsInfo stars = Curves(c.MaxLevel).GetStarsProgress(c.Level);
        EXPECT_EQ(stars.StarsCount, c.Stars.StarsCount) << c.MaxLevel << "/" << c.Level;
        EXPECT_EQ(stars.FilledStarsCount, c.Stars.FilledStarsCount) << c.MaxLevel << "/" << c.Level;
        EXPECT_FLOAT_EQ(stars.StarsProgress, c.Stars.StarsProgress) << c.MaxLevel << "/" << c.Level;
        EXPECT_EQ(stars.IsGreenStars, c.Stars.IsGreenStars) << c.MaxLevel << "/" << c.Level;
    }
    // A level far past the last threshold throws; it is not clamped to full stars.
    EXPECT_THROW(Curves().GetStarsProgress(std::numeric_limits<std::int32_t>::max()), std::out_of_range);
}

TEST(MachineBalance, FromJsonReadsEveryField)
{
    const MachineBalance balance = MachineBalance::FromJson(ValidJson(), "level1.json: machines[0]");
    EXPECT_EQ(balance.ProduceTime(), 2.5f);
    EXPECT_EQ(balance.UnlockPrice(), BigDecimal(40));
    EXPECT_EQ(balance.MaxLevel(), 100);
    // Income(2) is the second fixed entry and Income(3) the first curve value, 10 * 1.08^2 = 11.66
    // rounded up to 12. Reading both shows that the list and the curve's start value arrived.
    EXPECT_EQ(balance.Income(2), BigDecimal(8));
    EXPECT_EQ(balance.Income(3), BigDecimal(12));
    EXPECT_EQ(balance.UpgradePrice(1), BigDecimal(60));
    EXPECT_EQ(balance.UpgradePrice(2), BigDecimal(120));
    EXPECT_TRUE(balance.IsMachineBonus(20));
}

TEST(MachineBalance, FromJsonNamesTheFileThePlaceAndWhatWasExpected)
{
    struct Case
    {
        const char* Key;
        nlohmann::json Value; // null removes the key
        const char* Message;
    };
    // A braced list becomes a JSON array, so {0} is the one-entry list [0]. The large numbers each
    // aim at one limit: 18446744073709551615 is one below 2^64 and too big for a signed 64-bit
    // value, 4294967296 is 2^32, and 2147483647 still fits 32 bits, so it must be refused as no
    // threshold instead. 1e300 is a valid double but beyond a float.
    const std::vector<Case> cases = {
        {"startIncome", nullptr, "m.json: machines[2].startIncome: missing; expected a whole number"},
        {"startIncome", "10", "m.json: machines[2].startIncome: expected a whole number, got string \"10\""},
        {"startIncome", 10.5, "m.json: machines[2].startIncome: expected a whole number, got number 10.5"},
        {"startIncome", 18446744073709551615u, "machines[2].startIncome: expected a whole number within 64 bits"},
        {"unlockPrice", -5, "m.json: machines[2].unlockPrice: expected 0 or more, got -5"},
        {"startUpgradePrice", -1, "machines[2].startUpgradePrice: expected 0 or more, got -1"},
        {"startProduceTime", 0, "machines[2].startProduceTime: expected more than 0 seconds, got 0"},
        {"startProduceTime", "fast", "machines[2].startProduceTime: expected a number of seconds, got string"},
        {"startProduceTime", 1e300, "machines[2].startProduceTime: expected a number of seconds, got 1e+300"},
        {"maxLevel", 30,
         "machines[2].maxLevel: expected a star threshold (10, 25, 50, 75, 100, 150, 200, 250), got 30"},
        {"maxLevel", 0, "machines[2].maxLevel: expected a star threshold"},
        {"maxLevel", 2147483647, "machines[2].maxLevel: expected a star threshold"},
        {"maxLevel", 4294967296, "machines[2].maxLevel: expected a whole number within 32 bits"},
        {"newGradesOpenLevel",
         {20, 5},
         "machines[2].newGradesOpenLevel[1]: expected levels in increasing order, got 5 after 20"},
        {"newGradesOpenLevel", {0}, "machines[2].newGradesOpenLevel[0]: expected a level from 1 to maxLevel 100"},
        {"newGradesOpenLevel", {101}, "machines[2].newGradesOpenLevel[0]: expected a level from 1 to maxLevel 100"},
        {"newGradesOpenLevel", 5, "machines[2].newGradesOpenLevel: expected a list of whole numbers, got number 5"},
        {"hardcodedIncome", {1, "2"}, "machines[2].hardcodedIncome[1]: expected a whole number, got string"},
        {"hardcodedUpgradesCost", {4, -4}, "machines[2].hardcodedUpgradesCost[1]: expected 0 or more, got -4"},
        {"hardcodedIncome", std::vector<int>(101, 1),
         "machines[2].hardcodedIncome: expected at most maxLevel 100 entries, got 101"},
        {"startIncom", 10, "m.json: machines[2]: unknown key \"startIncom\""},
    };
    for (const Case& c : cases)
    {
        // A fresh document for each case, so that breakages do not add up and the message can only
        // be about this key.
        nlohmann::json json = ValidJson();
        if (c.Value.is_null())
            json.erase(c.Key);
        else
            json[c.Key] = c.Value;
        try
        {
            // Only DataError is caught below; an exception of another type, such as one from the
            // JSON library, escapes and fails the test.
            MachineBalance::FromJson(json, "m.json: machines[2]");
            ADD_FAILURE() << c.Key << " was accepted: " << json.dump();
        }
        catch (const Data::DataError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos)
                << "got: " << error.what() << "\nexpected: " << c.Message;
        }
    }
    // The root itself must be an object, checked apart from the table because there is no key to
    // name.
    EXPECT_THROW(MachineBalance::FromJson(nlohmann::json::array(), "m.json"), Data::DataError);
}

TEST(MachineBalance, TheConstructorChecksTheSameBounds)
{
    // In turn: a negative price, a maxLevel that is no threshold, and the smallest input accepted,
    // with zero prices, no lists and the first threshold as maxLevel.
    EXPECT_THROW(MachineBalance(1.0f, 10, 100, -1, 100, {}, {}, {}), Data::DataError);
    EXPECT_THROW(MachineBalance(1.0f, 10, 100, 0, 99, {}, {}, {}), Data::DataError);
    EXPECT_NO_THROW(MachineBalance(1.0f, 0, 0, 0, 10, {}, {}, {}));
}
