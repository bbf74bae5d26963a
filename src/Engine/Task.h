#pragma once

#include "Engine/TaskPromise.h"
#include "Engine/Wait.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine
{
template <typename T = void> class Task;

class TaskOwner;

// What a finished task hands to the routine awaiting it.
template <typename T> class TaskResult
{
public:
    template <typename U> void return_value(U&& value) { _value.emplace(std::forward<U>(value)); }
    T Take() { return std::move(*_value); }

private:
    std::optional<T> _value;
};

template <typename T> class TaskResult<T&>
{
public:
    void return_value(T& value) { _value = std::addressof(value); }
    T& Take() { return *_value; }

private:
    T* _value = nullptr;
};

template <> class TaskResult<void>
{
public:
    void return_void() {}
    void Take() {}
};

// The promise of Task<T>. Only the engine's waits and other tasks can be awaited inside a task:
// anything else would suspend a routine that no scheduler knows how to resume.
template <typename T> class TaskPromise final : public TaskPromiseBase, public TaskResult<T>
{
public:
    Task<T> get_return_object() noexcept;

    TimedWait await_transform(TimedWait wait) const noexcept { return wait; }
    template <typename Predicate> ConditionWait<Predicate> await_transform(ConditionWait<Predicate>&& wait) const
    {
        return std::move(wait);
    }
    template <typename U> decltype(auto) await_transform(Task<U>&& task) const noexcept
    {
        return std::move(task).operator co_await();
    }
    template <typename U> decltype(auto) await_transform(Task<U>& task) const noexcept
    {
        return task.operator co_await();
    }
    template <typename Other> void await_transform(Other&&) const = delete;

    // The result, or the exception the task ended with.
    decltype(auto) TakeResult()
    {
        if (Exception)
            std::rethrow_exception(std::exchange(Exception, nullptr));
        return this->Take();
    }
};

// A routine on the main loop: a C++20 coroutine that starts at once, runs up to its first wait and
// is resumed by the TaskScheduler. Move-only; destroying it destroys the suspended frame (and the
// tasks it awaits). Start it on a TaskOwner, or co_await it from another task, which then gets its
// result or its exception.
template <typename T> class [[nodiscard]] Task
{
public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    class Awaiter
    {
    public:
        explicit Awaiter(Handle child) noexcept : _child(child) {}

        bool await_ready() const
        {
            if (!_child)
                throw std::logic_error("Task: awaiting a task that holds no routine");
            return _child.done();
        }
        template <typename Promise> void await_suspend(std::coroutine_handle<Promise> parent) noexcept
        {
            static_assert(std::is_base_of_v<TaskPromiseBase, Promise>, "tasks are awaited by tasks");
            _parent = &parent.promise();
            _parent->Child = &_child.promise();
            _child.promise().Continuation = parent;
        }
        decltype(auto) await_resume()
        {
            if (_parent != nullptr)
                _parent->Child = nullptr;
            return _child.promise().TakeResult();
        }

    private:
        Handle _child;
        TaskPromiseBase* _parent = nullptr;
    };

    Task() noexcept = default;
    explicit Task(Handle handle) noexcept : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const noexcept { return static_cast<bool>(_handle); }
    bool IsDone() const noexcept { return _handle && _handle.done(); }

    Awaiter operator co_await() && noexcept { return Awaiter(_handle); }
    Awaiter operator co_await() & noexcept { return Awaiter(_handle); }

private:
    friend class TaskOwner;

    Handle Release() noexcept { return std::exchange(_handle, nullptr); }
    void Reset() noexcept
    {
        if (_handle)
            std::exchange(_handle, nullptr).destroy();
    }

    Handle _handle;
};

template <typename T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
} // namespace Engine
