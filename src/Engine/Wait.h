#pragma once

#include "Engine/TaskPromise.h"

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace Engine
{
// Awaiter for the frame and time waits of a task (see NextFrame, Delay, DelayUnscaled).
class [[nodiscard]] TimedWait
{
public:
    constexpr TimedWait(WaitKind kind, double seconds) : _kind(kind), _seconds(seconds) {}

    // Even a delay of zero suspends until the scheduler's next pass (see NextFrame).
    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) const noexcept
    {
        PendingWait& wait = self.promise().Wait;
        wait = PendingWait{};
        wait.Kind = _kind;
        wait.Seconds = _seconds;
        wait.Handle = self;
    }
    void await_resume() const noexcept {}

private:
    WaitKind _kind;
    double _seconds;
};

// Awaiter that polls a condition once per frame (see WaitUntil, WaitWhile). A condition that
// throws while polled ends the wait with that exception, inside the routine.
template <typename Predicate> class [[nodiscard]] ConditionWait
{
public:
    ConditionWait(Predicate predicate, bool resumeWhen) : _predicate(std::move(predicate)), _resumeWhen(resumeWhen) {}

    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept
    {
        PendingWait& wait = self.promise().Wait;
        wait = PendingWait{};
        wait.Kind = WaitKind::Condition;
        wait.ResumeWhen = _resumeWhen;
        wait.Check = &ConditionWait::Invoke;
        wait.Context = this;
        wait.Handle = self;
        _wait = &wait;
    }
    void await_resume()
    {
        if (_wait != nullptr && _wait->Error)
            std::rethrow_exception(std::exchange(_wait->Error, nullptr));
    }

private:
    static bool Invoke(void* self) { return static_cast<bool>(static_cast<ConditionWait*>(self)->_predicate()); }

    Predicate _predicate;
    bool _resumeWhen;
    PendingWait* _wait = nullptr;
};

// Every wait suspends, and is first checked in the scheduler's next pass: in the same frame when
// it was reached in an earlier step of the frame (a tick), in the next frame when it was reached
// in the scheduler's pass itself. So a routine that loops on a condition that stays true, or on a
// zero delay, resumes once per frame and can never spin within one.

// Resumes in the scheduler's pass of the next frame.
inline TimedWait NextFrame() { return {WaitKind::NextFrame, 0.0}; }
// Resumes in the first frame whose game clock has moved the given seconds past the moment the
// wait was reached; stands still while the time scale is 0.
inline TimedWait Delay(double seconds) { return {WaitKind::GameTime, seconds}; }
// The same on the unscaled clock, which runs whatever the time scale.
inline TimedWait DelayUnscaled(double seconds) { return {WaitKind::UnscaledTime, seconds}; }

// Resumes once the condition holds (polled once per frame).
template <typename Predicate> ConditionWait<std::decay_t<Predicate>> WaitUntil(Predicate&& condition)
{
    return {std::forward<Predicate>(condition), true};
}

// Resumes once the condition no longer holds (polled once per frame).
template <typename Predicate> ConditionWait<std::decay_t<Predicate>> WaitWhile(Predicate&& condition)
{
    return {std::forward<Predicate>(condition), false};
}
} // namespace Engine
