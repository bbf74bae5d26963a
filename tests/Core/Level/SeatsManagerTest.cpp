/*
 * Checks how the seats manager unlocks seats, hands out free ones, and saves and restores its
 * count. Seats open in list order, and the saved number counts only those opened beyond the
 * default one, so with four seats it runs from 0 to 3. Asking to unlock too many is logged as an
 * error, while a saved count out of range is clamped silently. Each table case builds its own
 * shop, because unlocked seats would carry over to the next.
 */
#include "Core/Level/SeatsManager.h"
#include "Engine/LogCapture.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using Core::Level::SeatsManager;
using Engine::LogType;

namespace
{
// The shop has four seats, the first unlocked by default.
std::vector<bool> Unlocked(const SeatsManager& seats)
{
    std::vector<bool> result;
    for (const auto& seat : seats.Seats())
        result.push_back(seat->IsUnlocked());
    return result;
}

struct Shop : TestSupport::Shop
{
    // Initialized after the base shop is built, which Get depends on.
    SeatsManager* Seats = &Get<SeatsManager>();
};
} // namespace

TEST(SeatsManagerTest, UnlocksTheFirstLockedSeatsAndLogsWhenTooFewAreLocked)
{
    struct Case
    {
        std::vector<std::int32_t> Counts;
        std::vector<bool> Expected;
        std::size_t Errors;
    };
    // Three seats start locked. With {2, 2} the first call leaves one locked; the second opens it,
    // finds no other and logs one error. So a request that is too large still opens what it can,
    // and a request for 0 does nothing and logs nothing.
    const std::vector<Case> cases = {
        {{1}, {true, true, false, false}, 0},  {{3}, {true, true, true, true}, 0},
        {{2, 2}, {true, true, true, true}, 1}, {{5}, {true, true, true, true}, 1},
        {{3, 1}, {true, true, true, true}, 1}, {{0}, {true, false, false, false}, 0},
    };
    for (const Case& c : cases)
    {
        Shop shop;
        // Created after the shop, so it counts errors from the unlock calls and not from the
        // set-up.
        const Engine::LogCapture log;
        for (std::int32_t count : c.Counts)
            shop.Seats->UnlockSeat(count);
        EXPECT_EQ(Unlocked(*shop.Seats), c.Expected) << c.Counts.size() << " calls, first " << c.Counts[0];
        EXPECT_EQ(log.Count(LogType::Error), c.Errors) << "first " << c.Counts[0];
    }
}

TEST(SeatsManagerTest, TakesTheFirstFreeUnlockedSeat)
{
    Shop shop;
    auto& seats = shop.Seats->Seats();
    EXPECT_TRUE(shop.Seats->HasFreeSeats());
    // Addresses are compared, so it must be this very seat and not one in an equal state.
    EXPECT_EQ(&shop.Seats->TakeFreeSeat(), seats[0].get());
    seats[0]->Take();
    // The other three seats are untaken but still locked, and a locked seat does not count as
    // free.
    EXPECT_FALSE(shop.Seats->HasFreeSeats());
    shop.Seats->UnlockSeat(2);
    EXPECT_EQ(&shop.Seats->TakeFreeSeat(), seats[1].get());
    seats[1]->Take();
    // Seats 0 and 3 are now both free, so getting seat 0 back shows that the search starts from
    // the front each time and does not go on from the last seat given.
    seats[0]->Free();
    EXPECT_EQ(&shop.Seats->TakeFreeSeat(), seats[0].get());
}

TEST(SeatsManagerTest, SavesTheSeatsUnlockedBeyondTheDefaultAndRestoresThemClamped)
{
    struct Case
    {
        std::int32_t Saved;
        std::vector<bool> Expected;
    };
    // A saved 2 opens two seats after the default one. 5 is cut to the three that can open, and -1
    // is raised to 0, which never locks the default seat.
    const std::vector<Case> cases = {
        {2, {true, true, true, false}},
        {5, {true, true, true, true}},
        {-1, {true, false, false, false}},
        {0, {true, false, false, false}},
    };
    for (const Case& c : cases)
    {
        Shop shop;
        const Engine::LogCapture log;
        SeatsManager::SaveData record;
        record.UnlockedSeatsCount = c.Saved;
        shop.Seats->Deserialize(&record);
        EXPECT_EQ(Unlocked(*shop.Seats), c.Expected) << c.Saved;
        EXPECT_EQ(log.Count(LogType::Error), 0u) << c.Saved;
        const auto saved = shop.Seats->Serialize();
        const auto* written = dynamic_cast<const SeatsManager::SaveData*>(saved.get());
        ASSERT_NE(written, nullptr);
        // The clamped count is what gets written back, so a record of 5 becomes 3 at the next
        // save.
        EXPECT_EQ(written->UnlockedSeatsCount, std::clamp(c.Saved, 0, 3));
    }
    Shop shop;
    // No record at all, which must leave the default seats as they are.
    const Data::ISaveData* none = nullptr;
    shop.Seats->Deserialize(none);
    EXPECT_EQ(Unlocked(*shop.Seats), (std::vector<bool>{true, false, false, false}));
}
