#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace Engine
{
// What a suspended routine waits for.
enum class WaitKind : std::uint8_t
{
    None,
    NextFrame,
    GameTime,
    UnscaledTime,
    Condition
};

// The wait of one suspended coroutine, written by the awaiter when it suspends and armed by the
// scheduler (durations become deadlines) when the scheduler first sees it.
struct PendingWait
{
    WaitKind Kind = WaitKind::None;
    bool Armed = false;
    bool ResumeWhen = true;  // a condition wait resumes when the check returns this
    double Seconds = 0.0;    // a duration until armed, then the deadline
    std::uint64_t Frame = 0; // the frame a next-frame wait was armed in
    bool (*Check)(void*) = nullptr;
    void* Context = nullptr;
    std::coroutine_handle<> Handle;
    std::exception_ptr Error; // thrown by the check while polled; rethrown inside the routine
};

// The part of every task's promise that the scheduler and the awaiters work with: the chain from
// a routine to the child it awaits, and the wait of the innermost one.
class TaskPromiseBase
{
public:
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) const noexcept
        {
            // A finished child hands control straight back to the routine awaiting it.
            const std::coroutine_handle<> next = self.promise().Continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    // Routines start at once and run up to their first wait.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { Exception = std::current_exception(); }

    // The wait of the innermost awaited child (this promise's own when it awaits no child).
    PendingWait& Leaf()
    {
        TaskPromiseBase* p = this;
        while (p->Child != nullptr)
            p = p->Child;
        return p->Wait;
    }

    std::coroutine_handle<> Continuation; // the routine awaiting this one
    TaskPromiseBase* Child = nullptr;     // the task this one awaits
    PendingWait Wait;
    std::exception_ptr Exception;
};
} // namespace Engine
