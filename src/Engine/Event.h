#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace Engine
{
// Identifies one handler of one event; 0 never names a handler.
using SubscriptionId = std::uint64_t;

// What a subscription handle needs of an event, whatever its arguments.
class EventStateBase
{
public:
    virtual ~EventStateBase() = default;
    virtual bool Remove(SubscriptionId id) = 0;
};

// Unsubscribes when it goes out of scope; safe to outlive the event it came from.
class Subscription
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventStateBase> state, SubscriptionId id) : _state(std::move(state)), _id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (_id == 0)
            return;
        if (auto locked = _state.lock())
            locked->Remove(_id);
        _id = 0;
    }
    bool Active() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<EventStateBase> _state;
    SubscriptionId _id = 0;
};

// A multicast callback: handlers run in the order they subscribed.
// Unsubscribing (even the running handler, even from inside a raise) is always safe; a handler
// added during a raise first runs on the next raise.
template <typename... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    SubscriptionId Subscribe(Handler handler)
    {
        const SubscriptionId id = _state->NextId++;
        _state->Entries.push_back({id, std::move(handler)});
        return id;
    }

    // Returns whether the handler was still subscribed.
    bool Unsubscribe(SubscriptionId id) { return _state->Remove(id); }

    void Raise(Args... args)
    {
        State& state = *_state;
        // Hold the state so a handler that destroys the event's owner does not pull it away from us.
        const std::shared_ptr<State> keepAlive = _state;
        const std::size_t count = state.Entries.size();
        ++state.Raising;
        for (std::size_t i = 0; i < count; ++i)
        {
            // deque keeps references stable while handlers subscribe more.
            auto& entry = state.Entries[i];
            if (entry.Id != 0)
                entry.Fn(args...);
        }
        if (--state.Raising == 0)
            state.Compact();
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& e : _state->Entries)
            n += e.Id != 0 ? 1 : 0;
        return n;
    }

    void Clear()
    {
        for (auto& e : _state->Entries)
            e.Id = 0;
        _state->Compact();
    }

    // A handle that unsubscribes when it goes out of scope; safe to outlive the event.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler)
    {
        const SubscriptionId id = Subscribe(std::move(handler));
        return Subscription(std::weak_ptr<EventStateBase>(_state), id);
    }

private:
    struct Entry
    {
        SubscriptionId Id;
        Handler Fn;
    };

    struct State final : EventStateBase
    {
        std::deque<Entry> Entries;
        SubscriptionId NextId = 1;
        int Raising = 0;

        bool Remove(SubscriptionId id) override
        {
            if (id == 0)
                return false;
            for (auto& e : Entries)
            {
                if (e.Id == id)
                {
                    e.Id = 0;
                    if (Raising == 0)
                        Compact();
                    return true;
                }
            }
            return false;
        }

        void Compact()
        {
            std::erase_if(Entries, [](const Entry& e) { return e.Id == 0; });
        }
    };

    std::shared_ptr<State> _state;
};
} // namespace Engine
