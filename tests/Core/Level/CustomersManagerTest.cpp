/*
 * Checks when customers appear, sit, become ready to be served and leave, with seats as the limit
 * on how many there are. Each test sets up seats and machines, steps the shop frame by frame and
 * compares the customer list before and after. A customer is recognised by its address in that
 * list, and the seat's free flag shows when the next one may come.
 */
#include "Core/Level/CustomersManager.h"
#include "Core/Level/SeatsManager.h"
#include "Engine/Clock.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <vector>

using Core::Level::CustomersManager;
using Core::Level::SeatsManager;
using TestSupport::Shop;

TEST(CustomersManagerTest, SpawnsOnePerHalfSecondWhileUnlockedSeatsAreFree)
{
    // No machine is bought: customers sit and wait for ever.
    struct Case
    {
        std::int32_t ExtraSeats;
        std::size_t Customers;
    };
    // One seat is open from the start, so unlocking 0, 1 or 3 more gives 1, 2 or 4 customers.
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 2}, {3, 4}})
    {
        Shop shop;
        shop.Get<SeatsManager>().UnlockSeat(c.ExtraSeats);
        auto& customers = shop.Get<CustomersManager>();
        std::vector<double> spawns;
        for (int frame = 0; frame < 60 * 10; ++frame)
        {
            const std::size_t before = customers.Customers().size();
            shop.Game.Frames(1);
            if (customers.Customers().size() > before)
                spawns.push_back(shop.Get<Engine::Clock>().Time());
        }
        EXPECT_EQ(customers.Customers().size(), c.Customers) << c.ExtraSeats;
        ASSERT_EQ(spawns.size(), c.Customers);
        // Starts at the second spawn, since the first has no predecessor. The small tolerance
        // absorbs rounding in the summed frame times.
        for (std::size_t i = 1; i < spawns.size(); ++i)
            EXPECT_GE(spawns[i] - spawns[i - 1], 0.5 - 1e-6);
        // Unlocked seats must all be taken, while locked ones must still count as free: a customer
        // may not be sent to a seat that is not open.
        for (const auto& seat : shop.Get<SeatsManager>().Seats())
            EXPECT_EQ(seat->IsFree(), !seat->IsUnlocked());
    }
}

TEST(CustomersManagerTest, NoUnlockedSeatNoCustomer)
{
    Shop shop;
    // Takes the one open seat without a customer, so the spawner finds no place.
    shop.Get<SeatsManager>().Seats()[0]->Take();
    shop.Seconds(3);
    EXPECT_TRUE(shop.Get<CustomersManager>().Customers().empty());
}

TEST(CustomersManagerTest, ACustomerIsServableOnceSeatedAndLeavesOnlyAfterItsWholeOrder)
{
    Shop shop;
    shop.RestoreMachines({31});
    auto& customers = shop.Get<CustomersManager>();
    shop.Game.Frames(1);
    // The pointer serves as the customer's identity. Inside the loop it is compared with the list
    // first and read only if the customer is still there.
    auto* first = customers.Customers().at(0).get();
    bool servable = false;
    int maxCount = 0;
    bool left = false;
    for (int frame = 0; frame < 60 * 120 && !left; ++frame)
    {
        shop.Game.Frames(1);
        if (customers.Customers().empty() || customers.Customers()[0].get() != first)
        {
            left = true;
            break;
        }
        servable = servable || first->AvailableToServe();
        if (first->CurrentOrder())
        {
            maxCount = std::max(maxCount, first->CurrentOrder()->Count);
            EXPECT_FALSE(first->GetSeat().IsFree()) << "seated until the last pet";
        }
    }
    EXPECT_TRUE(servable);
    EXPECT_TRUE(left);
    EXPECT_GE(maxCount, 1);
}

TEST(CustomersManagerTest, WithOneSeatTheNextCustomerComesAsSoonAsTheLastOneSetsOut)
{
    Shop shop;
    shop.RestoreMachines({1});
    auto& customers = shop.Get<CustomersManager>();
    auto& seat = *shop.Get<SeatsManager>().Seats()[0];
    shop.Game.Frames(1);
    ASSERT_EQ(customers.Customers().size(), 1u);
    const auto* first = customers.Customers()[0].get();
    int freedAt = -1;
    int spawnedAt = -1;
    for (int frame = 0; frame < 60 * 60 && spawnedAt < 0; ++frame)
    {
        shop.Game.Frames(1);
        // Looks for a frame in which the seat is free although the customer is still listed: it
        // gives up the seat on setting out, not on reaching the door.
        if (freedAt < 0 && customers.Customers().size() == 1 && seat.IsFree())
            freedAt = frame;
        if (customers.Customers().size() == 2)
        {
            spawnedAt = frame;
            EXPECT_EQ(customers.Customers()[0].get(), first) << "the first is still walking out";
        }
    }
    ASSERT_GE(spawnedAt, 0);
    // Freed in one frame's routines, taken again by the next frame's spawn.
    EXPECT_LE(spawnedAt - std::max(freedAt, 0), 1);
    EXPECT_FALSE(seat.IsFree());
}
