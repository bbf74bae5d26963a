/*
 * Checks how OrdersManager chooses the count and the kind of an order from the machine levels of a
 * test shop. Rolls are random, so the tests gather many into a set or repeat one assertion; the
 * levels go in first because they decide which rolls are possible.
 */
#include "Core/Level/OrdersManager.h"
#include "Core/Level/MachineGrade.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Core::Level::OrdersManager;
using Data::MachineType;
using TestSupport::Shop;

TEST(OrdersManagerTest, CountsDependOnTheLevelOfTheFirstMachineOfTheKind)
{
    struct Case
    {
        std::int32_t Level;
        std::set<std::int32_t> Counts;
    };
    const std::vector<Case> cases = {
        {1, {1}}, {9, {1}}, {10, {1, 2}}, {29, {1, 2}}, {30, {1}}, {31, {1, 2, 3}}, {50, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        Shop shop(false);
        shop.RestoreMachines({c.Level});
        auto& orders = shop.Get<OrdersManager>();
        std::set<std::int32_t> seen;
        // The comparison fails on a count that must not occur and also on one that never came up,
        // so fewer rolls would make a false failure likelier.
        for (int i = 0; i < 200; ++i)
            seen.insert(orders.RollCount(MachineType::Cat));
        EXPECT_EQ(seen, c.Counts) << "level " << c.Level;
    }
}

TEST(OrdersManagerTest, OffersOpenedKindsPreferringThoseWithAFreeSlot)
{
    Shop shop(false);
    auto& orders = shop.Get<OrdersManager>();
    // The first machine's kind is offered before it is bought.
    EXPECT_EQ(orders.AvailableTypes(), std::vector<MachineType>{MachineType::Cat});
    EXPECT_EQ(orders.CreateOrder().Type, MachineType::Cat);

    shop.RestoreMachines({0, 0, 1});
    EXPECT_EQ(orders.AvailableTypes(), (std::vector<MachineType>{MachineType::Cat, MachineType::Fox}));
    // The cats are locked, so only the foxes have a free slot.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(orders.RollType(), MachineType::Fox);

    auto& machines = shop.Get<Core::Level::MachinesManager>();
    // Taking this grade uses up the level 1 fox's slot, so the preference for free slots has
    // nothing to choose.
    machines.Machines()[2]->GetFreeMachineGrade().Take();
    std::set<MachineType> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(orders.RollType());
    EXPECT_EQ(seen, (std::set<MachineType>{MachineType::Cat, MachineType::Fox})) << "no free slot: any open kind";
}
