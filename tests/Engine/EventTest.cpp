/*
 * Raises events whose handlers change the event while it is running them. Handlers append to a
 * list or bump a counter, so the expected values show which ones ran and in what order. The cases
 * cover removal, addition, clearing and even destruction of the event in the middle of a raise,
 * and scoped subscriptions that end before or after their event.
 */
#include "Engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Engine::Event;

TEST(Event, HandlersRunInSubscriptionOrderWithTheArguments)
{
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) { seen.push_back(v); });
    e.Subscribe([&](int v) { seen.push_back(v * 10); });
    e.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

TEST(Event, UnsubscribeDuringRaiseSkipsTheRemovedAndKeepsTheRest)
{
    Event<> e;
    std::vector<int> seen;
    // The first handler captures this variable by reference, so it sees the id assigned below,
    // after that handler was subscribed.
    Engine::SubscriptionId second = 0;
    e.Subscribe(
        [&]
        {
            seen.push_back(1);
            e.Unsubscribe(second);
        });
    second = e.Subscribe([&] { seen.push_back(2); });
    e.Subscribe([&] { seen.push_back(3); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(e.Count(), 2u);
    // The id was already removed during the raise, so a second removal reports false.
    EXPECT_FALSE(e.Unsubscribe(second));
}

TEST(Event, AHandlerMayRemoveItselfAndAddAnotherThatRunsNextTime)
{
    Event<> e;
    int added = 0;
    Engine::SubscriptionId self = 0;
    self = e.Subscribe(
        [&]
        {
            // The handler goes on using its captures after removing itself, so the event has to
            // keep a running handler alive until it returns.
            e.Unsubscribe(self);
            e.Subscribe([&] { ++added; });
        });
    e.Raise();
    EXPECT_EQ(added, 0);
    e.Raise();
    EXPECT_EQ(added, 1);
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndMayOutliveTheEvent)
{
    int calls = 0;
    // Declared outside the event's block so that it is destroyed after the event; Reset on it must
    // then do nothing harmful.
    Engine::Subscription outlives;
    {
        Event<> e;
        {
            Engine::Subscription s = e.SubscribeScoped([&] { ++calls; });
            e.Raise();
        }
        e.Raise();
        outlives = e.SubscribeScoped([&] { ++calls; });
        EXPECT_TRUE(outlives.Active());
    }
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(Event, AHandlerMayDestroyOrClearTheEventItRunsIn)
{
    // The owner of the event goes away inside a nested raise; the raises finish on their own.
    auto owned = std::make_unique<Event<int>>();
    std::vector<int> seen;
    owned->Subscribe(
        [&](int v)
        {
            seen.push_back(v);
            if (v == 1)
                owned->Raise(2);
            else
                owned.reset();
        });
    const auto later = owned->SubscribeScoped([&](int v) { seen.push_back(10 + v); });
    // Raise(1) logs 1 and raises 2, which logs 2 and destroys the event. The inner raise still
    // reaches the second handler, giving 12, and then the outer one does, giving 11.
    owned->Raise(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 12, 11}));
    EXPECT_FALSE(later.Active());

    // Clearing inside a raise stops the handlers not yet run and counts none.
    Event<> cleared;
    int runs = 0;
    cleared.Subscribe([&] { cleared.Clear(); });
    cleared.Subscribe([&] { ++runs; });
    cleared.Raise();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(cleared.Count(), 0u);
    // A cleared event accepts new handlers, and the one that called Clear is gone too, so this
    // raise brings runs to 1.
    cleared.Subscribe([&] { ++runs; });
    cleared.Raise();
    EXPECT_EQ(runs, 1);
}
