/*
 * Runs a whole shop frame by frame and checks how cashiers serve customers, use machines and earn
 * money. Tests build a Shop, restore machine levels and sometimes hired cashiers, then advance the
 * game clock and read the state that the managers share. Payment is watched through the
 * SoftChanged event, because the moment of the hand-over falls inside a frame. Stat factors are
 * set before the first frame runs, so the first order already uses them.
 */
#include "Core/Level/Cashier.h"
#include "Common/AudioManager.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/Customer.h"
#include "Core/Level/CustomersManager.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/Seat.h"
#include "Core/Level/SeatsManager.h"
#include "Engine/AudioSource.h"
#include "Engine/Clock.h"
#include "Engine/Transform.h"
#include "Support/BigDecimalPrinter.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using Core::Level::Cashier;
using Core::Level::CashiersManager;
using Core::Level::CustomersManager;
using Data::BigDecimal;
using Data::StatType;
using TestSupport::Shop;

namespace
{
// Measures along the floor only. The height is dropped because the two points compared need not
// lie at the same y.
float FlatDistance(const Engine::Transform& a, const Engine::Transform& b)
{
    const Engine::Vector3 d = a.Position() - b.Position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

// Scales one stat by a function installed on that cashier alone. With a factor of 1.0 the stat
// keeps its value, so the plain cases of a table can go through the same call.
void Multiply(Cashier& cashier, StatType stat, float factor)
{
    cashier.Stats().Set(stat, [factor](float value) { return value * factor; });
}

// Seconds from the start until the wallet first changes.
std::optional<double> FirstPayday(Shop& shop, double limit)
{
    // Times are taken relative to this moment, so a shop that has already run some frames still
    // gives a duration and not a clock reading.
    const double start = shop.Get<Engine::Clock>().Time();
    std::optional<double> paid;
    const auto watch = shop.Get<Data::Currency>().SoftChanged.SubscribeScoped(
        [&](const BigDecimal&)
        {
            // Keeps the first payment only; a second change within the same frame must not
            // overwrite the time.
            if (!paid)
                paid = shop.Get<Engine::Clock>().Time() - start;
        });
    // The limit is in game seconds, counted up by one frame length per step. If nothing is paid
    // before it runs out, the result stays empty, and callers must check has_value before reading
    // it.
    for (double t = 0; t < limit && !paid; t += TestSupport::TestGame::FRAME)
        shop.Game.Frames(1);
    return paid;
}
} // namespace

TEST(CashierTest, OneVisitEndToEndPaysAtTheHandOverAndTheCustomerLeaves)
{
    Shop shop;
    shop.RestoreMachines({1});
    auto& customers = shop.Get<CustomersManager>();
    Cashier& player = shop.Get<CashiersManager>().Player();

    // One frame is enough for the first customer to spawn and take its seat, though it still has
    // to walk there and cannot be served yet.
    shop.Game.Frames(1);
    ASSERT_EQ(customers.Customers().size(), 1u);
    Core::Level::Customer& customer = *customers.Customers()[0];
    EXPECT_FALSE(customer.GetSeat().IsFree());
    EXPECT_FALSE(customer.AvailableToServe());

    // At the hand-over the cashier stands at the customer's order point and the order is done.
    std::vector<float> distances;
    // Both vectors are filled inside the payment event, since the position and the order at that
    // instant could not be read back after the frame has ended.
    std::vector<bool> ordersLeft;
    const auto watch = shop.Get<Data::Currency>().SoftChanged.SubscribeScoped(
        [&](const BigDecimal&)
        {
            distances.push_back(FlatDistance(player.View().GetTransform(), customer.OrderPoint()));
            ordersLeft.push_back(customer.CurrentOrder().has_value());
        });
    std::vector<Cashier::State> states;
    bool ordered = false;
    // The loop ends when the first customer is no longer at the front of the list, or after 1800
    // frames, so a stuck visit fails the checks below and does not hang the test.
    for (int frame = 0;
         frame < 60 * 30 && customers.Customers().size() == 1 && customers.Customers()[0].get() == &customer; ++frame)
    {
        shop.Game.Frames(1);
        // Records changes of state and not frames: a state that lasts for hundreds of frames is
        // entered once, which makes the exact sequence comparable below.
        if (states.empty() || states.back() != player.CurrentState())
            states.push_back(player.CurrentState());
        // The frame just run may have removed the customer, so its identity is checked by address
        // before the reference is read again.
        if (customers.Customers().empty() || customers.Customers()[0].get() != &customer)
            break;
        if (customer.CurrentOrder())
        {
            ordered = true;
            EXPECT_EQ(customer.CurrentOrder()->Count, 1) << "level 1 orders one pet";
            EXPECT_EQ(customer.CurrentOrder()->Type, Data::MachineType::Cat);
        }
    }
    EXPECT_TRUE(ordered);
    // The cashier drops back to Sleeping between taking the order and fetching the pet. Serving
    // and executing are therefore two separate jobs, each picked up from rest.
    EXPECT_EQ(states,
              (std::vector<Cashier::State>{Cashier::State::Sleeping, Cashier::State::Serving, Cashier::State::Sleeping,
                                           Cashier::State::ExecutingOrder, Cashier::State::Sleeping}));
    EXPECT_EQ(shop.Get<Data::Currency>().Soft(), BigDecimal(10));
    // Exactly one payment must have been seen. This also guards the index 0 used in the next two
    // checks.
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_LT(distances[0], 0.2f);
    EXPECT_FALSE(ordersLeft[0]);
    // The machine is free again once the pet it made was delivered.
    EXPECT_TRUE(shop.Get<Core::Level::MachinesManager>().Machines()[0]->IsFree());
}

TEST(CashierTest, PerfectPetsPayFiveTimesAndInstantOnesSkipTheWait)
{
    // One row holds the two stat factors, the expected wallet and the window in seconds for the
    // first payment. A factor of 1.0 never gives the special result and 2.01 gives it every time,
    // so no row depends on chance.
    struct Case
    {
        float Instant;
        float Perfect;
        BigDecimal Paid;
        double AtLeast;
        double AtMost;
    };
    // Walking in, serving and walking about take about 11 s; the cats take 6 s to make a pet.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, BigDecimal(10), 16.0, 20.0},
        {1.0f, 2.01f, BigDecimal(50), 16.0, 20.0},
        {2.01f, 1.0f, BigDecimal(10), 9.0, 13.0},
    };
    std::vector<double> times;
    for (const Case& c : cases)
    {
        // A new shop for each row starts with an empty wallet and the same walks, which is what
        // makes the recorded times comparable.
        Shop shop;
        shop.RestoreMachines({1});
        Cashier& player = shop.Get<CashiersManager>().Player();
        Multiply(player, StatType::InstantProduce, c.Instant);
        Multiply(player, StatType::PerfectProduce, c.Perfect);
        const auto paid = FirstPayday(shop, 40.0);
        ASSERT_TRUE(paid.has_value());
        // A perfect pet at level 1 pays 50 where a normal one pays 10, while an instant pet still
        // pays 10: speed does not change the price.
        EXPECT_EQ(shop.Get<Data::Currency>().Soft(), c.Paid) << c.Instant << " " << c.Perfect;
        times.push_back(*paid);
    }
    // The same walks: a normal pet takes the production time longer than an instant one.
    EXPECT_NEAR(times[0] - times[2], 6.0, 0.1);
    // A perfect pet takes as long to make as a normal one; only the payment differs.
    EXPECT_NEAR(times[0], times[1], 0.05);
}

TEST(CashierTest, TakingAnOrderAndAnInstantOrPerfectPetSoundThroughTheLevelsSoundsSource)
{
    struct Case
    {
        float Instant;
        float Perfect;
        std::vector<std::string> Clips;
    };
    // The clips are listed in the order they must play: taking the order, then instant, then
    // perfect. The last row has both results on one pet and expects both sounds.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, {"test-take-order"}},
        {2.01f, 1.0f, {"test-take-order", "test-instant"}},
        {1.0f, 2.01f, {"test-take-order", "test-perfect"}},
        {2.01f, 2.01f, {"test-take-order", "test-instant", "test-perfect"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Instant << " " << c.Perfect);
        Shop shop;
        ASSERT_NE(Common::AudioManager::Instance(), nullptr);
        // Compares addresses: the interface and the concrete manager must resolve to the same
        // object, or sounds would be played through a second instance.
        EXPECT_EQ(&shop.Get<Common::ICollectSound>(), &shop.Get<Common::AudioManager>());
        auto* music = shop.Scene->Find("Shop/Audio/Music")->GetComponent<Engine::AudioSource>();
        auto* sounds = shop.Scene->Find("Shop/Audio/Sounds")->GetComponent<Engine::AudioSource>();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(sounds, nullptr);
        // The level's music starts with it, from the clips file.
        ASSERT_FALSE(music->History().empty());
        EXPECT_EQ(music->History().back().Clip, "test-ambient");
        EXPECT_TRUE(music->History().back().Loop);

        shop.RestoreMachines({1});
        Cashier& player = shop.Get<CashiersManager>().Player();
        Multiply(player, StatType::InstantProduce, c.Instant);
        Multiply(player, StatType::PerfectProduce, c.Perfect);
        // Running just to the first payment limits the history to a single order, so the clip list
        // can be compared exactly.
        ASSERT_TRUE(FirstPayday(shop, 40.0).has_value());
        std::vector<std::string> clips;
        for (const Engine::AudioSource::Record& record : sounds->History())
            clips.push_back(record.Clip);
        EXPECT_EQ(clips, c.Clips);
    }
}

TEST(CashierTest, ANeverInstantCashierWaitsTheTimeOverItsInstantStatOtherwise)
{
    // At 1.5 about half the pets are instant; the others take 6 / 1.5 = 4 s at the machine.
    Shop shop;
    shop.RestoreMachines({1});
    Cashier& player = shop.Get<CashiersManager>().Player();
    Multiply(player, StatType::InstantProduce, 1.5f);
    // The machine's first slot. It stops being free when a cashier claims it and becomes free
    // again when the pet is done with, which lets the test time the work from outside.
    auto& slot = *shop.Get<Core::Level::MachinesManager>().Machines()[0]->View().Grades()[0];
    std::vector<double> held;
    // A negative value means the slot is not held at the moment; clock times are never below zero.
    double since = -1;
    for (int frame = 0; frame < 60 * 200; ++frame)
    {
        shop.Game.Frames(1);
        const double now = shop.Get<Engine::Clock>().Time();
        // Turns the slot's state into intervals: the first frame seen taken starts one, the first
        // frame seen free closes it. An interval still open when the loop ends is not counted.
        if (!slot.IsFree() && since < 0)
            since = now;
        if (slot.IsFree() && since >= 0)
        {
            held.push_back(now - since);
            since = -1;
        }
    }
    // With about half the pets instant, eight or more samples make it unlikely that one of the two
    // kinds is missing.
    ASSERT_GE(held.size(), 8u);
    int instant = 0, timed = 0;
    // Times are compared with the first hold, which may be of either kind. If an instant hold
    // lasts 2 s and a timed one 6 s, a first hold of 2 gives 0 and 4; a first hold of 6 is above
    // 4.0, so 4 is added back and the results are again 0 and 4.
    for (double h : held)
    {
        // The walk to the slot is the same each time; what differs is 0 or 4 s at the slot.
        const double atSlot = h - held.front() + (held.front() > 4.0 ? 4.0 : 0.0);
        if (std::abs(atSlot) < 0.2)
            ++instant;
        else if (std::abs(atSlot - 4.0) < 0.2)
            ++timed;
    }
    // Every hold must fall in one of the two groups, so a wait of the full 6 s or of some length
    // in between fails here.
    EXPECT_EQ(instant + timed, static_cast<int>(held.size()));
    EXPECT_GT(instant, 0);
    EXPECT_GT(timed, 0);
}

TEST(CashierTest, TwoCashiersShareAnOrderOnePetEach)
{
    Shop shop;
    shop.RestoreMachines({10});
    CashiersManager::SaveData cashiers;
    // The count leaves out the player's own cashier, so 1 means two cashiers on the floor.
    cashiers.CashiersCount = 1;
    shop.Get<CashiersManager>().Deserialize(&cashiers);
    auto& customers = shop.Get<CustomersManager>();
    bool shared = false;
    for (int frame = 0; frame < 60 * 120; ++frame)
    {
        shop.Game.Frames(1);
        for (const auto& customer : customers.Customers())
        {
            if (!customer->CurrentOrder())
                continue;
            // Checked on every frame: cashiers must not fetch more pets than the order still asks
            // for, even when both are idle together.
            EXPECT_LE(customer->PartsInWork(), customer->CurrentOrder()->Count);
            if (customer->PartsInWork() == 2)
                shared = true;
        }
    }
    EXPECT_TRUE(shared) << "an order of two was fetched by both cashiers at once";
    EXPECT_GT(shop.Get<Data::Currency>().Soft(), BigDecimal(0));
}

TEST(CashierTest, ACustomerWhoseKindIsBusyIsSkippedForALaterOne)
{
    // Three cashiers, four seats, one cat slot and one dog slot: the cats' slot is often busy.
    Shop shop;
    shop.RestoreMachines({1, 1});
    // The argument is the number of seats beyond the one that is open from the start.
    shop.Get<Core::Level::SeatsManager>().UnlockSeat(3);
    CashiersManager::SaveData cashiers;
    cashiers.CashiersCount = 2;
    shop.Get<CashiersManager>().Deserialize(&cashiers);
    auto& customers = shop.Get<CustomersManager>();
    auto& machines = shop.Get<Core::Level::MachinesManager>();
    bool skipped = false;
    for (int frame = 0; frame < 60 * 120; ++frame)
    {
        shop.Game.Frames(1);
        // The first customer in list order whose order could be worked on, whatever its machine is
        // doing. Comparing it with the manager's own choice shows when a customer was passed over.
        Core::Level::Customer* first = nullptr;
        for (const auto& customer : customers.Customers())
            if (customer->AvailableToExecuteOrder())
            {
                first = customer.get();
                break;
            }
        Core::Level::Customer* picked = customers.GetCustomerWithOrder();
        if (picked != nullptr)
        {
            EXPECT_TRUE(machines.HasFreeMachineFor(picked->CurrentOrder()->Type));
        }
        // Being passed over is right only if the earlier customer's kind has no free machine. With
        // the cat slot taken and a dog order further down the list, the dog order is picked.
        if (first != nullptr && picked != nullptr && picked != first)
        {
            EXPECT_FALSE(machines.HasFreeMachineFor(first->CurrentOrder()->Type));
            skipped = true;
        }
    }
    // Without this the test could pass with no skip ever having happened, and the check inside the
    // loop would prove nothing.
    EXPECT_TRUE(skipped);
}

TEST(CashierTest, RestoredCashiersComeWithoutBoxesAndBoughtOnesWithTheirBox)
{
    Shop shop;
    auto& manager = shop.Get<CashiersManager>();
    int before = 0, after = 0;
    const auto b = manager.BeforeCashierCreated.SubscribeScoped([&] { ++before; });
    const auto a = manager.CashierCreated.SubscribeScoped([&] { ++after; });
    std::vector<Core::Level::BoxView*> boxes;
    // Box creation is announced by a static event, not by the manager, so the test listens there
    // to tell a restored cashier from a bought one.
    const auto created =
        Core::Level::Box::Created().SubscribeScoped([&](Core::Level::BoxView& v) { boxes.push_back(&v); });

    CashiersManager::SaveData record;
    record.CashiersCount = 1;
    manager.Deserialize(&record);
    ASSERT_EQ(manager.Cashiers().size(), 2u);
    EXPECT_EQ(manager.Cashiers()[1]->View().Owner().Name(), "Second");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // The function supplies the new cashier's speed factor: 5.0 * 1.5 gives the 7.5 expected
    // below, while the player's cashier stays at 5.0.
    manager.AddCashier(1, [] { return 1.5f; });
    EXPECT_EQ(manager.Cashiers().size(), 2u) << "a bought cashier waits in its box";
    ASSERT_EQ(boxes.size(), 1u);
    // The box is clicked twice on purpose; the count of three below shows that the second click
    // does not bring out another cashier.
    boxes[0]->Click();
    boxes[0]->Click();
    ASSERT_EQ(manager.Cashiers().size(), 3u);
    EXPECT_EQ(manager.Cashiers()[2]->View().Owner().Name(), "Third");
    EXPECT_FLOAT_EQ(manager.Cashiers()[2]->Speed(), 7.5f);
    EXPECT_FLOAT_EQ(manager.Cashiers()[0]->Speed(), 5.0f);
    const auto saved = manager.Serialize();
    // The cast to a reference throws if the record has another type. Three cashiers are saved as
    // 2, since the player's own is not counted.
    EXPECT_EQ(dynamic_cast<const CashiersManager::SaveData&>(*saved).CashiersCount, 2);
}
