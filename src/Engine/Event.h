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
    Event& operator=(Event&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            _state = std::move(other._state);
        }
        return *this;
    }
    ~Event() { Release(); }

    SubscriptionId Subscribe(Handler handler)
    {
        const SubscriptionId id = _state->NextId++;
        _state->Entries.push_back({id, std::move(handler)});
        ++_state->Live;
        return id;
    }

    // Returns whether the handler was still subscribed.
    bool Unsubscribe(SubscriptionId id) { return _state->Remove(id); }

    void Raise(Args... args)
    {
        State& state = *_state;
        // Only the local reference is used from here on: a handler may destroy the event's owner,
        // which then leaves the state to this raise (see Release).
        const RaiseScope scope{state};
        const std::size_t count = state.Entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // deque keeps references stable while handlers subscribe more.
            auto& entry = state.Entries[i];
            if (entry.Id != 0)
                entry.Fn(args...);
        }
    }

    std::size_t Count() const { return _state->Live; }

    void Clear()
    {
        for (auto& e : _state->Entries)
            e.Id = 0;
        _state->Live = 0;
        _state->Tidy();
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
        std::size_t Live = 0;
        int Raising = 0;
        // Removed entries wait here until no raise walks the list.
        bool Removed = false;
        // Set when the event goes away during a raise: the outermost raise frees the state.
        std::shared_ptr<State> Self;

        bool Remove(SubscriptionId id) override
        {
            if (id == 0)
                return false;
            for (auto& e : Entries)
            {
                if (e.Id == id)
                {
                    e.Id = 0;
                    --Live;
                    Tidy();
                    return true;
                }
            }
            return false;
        }

        void Tidy()
        {
            Removed = true;
            if (Raising != 0)
                return;
            std::erase_if(Entries, [](const Entry& e) { return e.Id == 0; });
            Removed = false;
        }
    };

    // Counts a raise in, and out even when a handler throws.
    struct RaiseScope
    {
        State& Raised;

        explicit RaiseScope(State& state) : Raised(state) { ++Raised.Raising; }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope()
        {
            if (--Raised.Raising != 0)
                return;
            if (Raised.Removed)
                Raised.Tidy();
            if (Raised.Self)
            {
                // The last use of the state: it goes with this pointer.
                const std::shared_ptr<State> last = std::move(Raised.Self);
            }
        }
    };

    // An event destroyed or replaced by one of its own handlers hands its state to the running raise.
    void Release()
    {
        if (_state != nullptr && _state->Raising > 0)
            _state->Self = std::move(_state);
        _state.reset();
    }

    std::shared_ptr<State> _state;
};
} // namespace Engine
