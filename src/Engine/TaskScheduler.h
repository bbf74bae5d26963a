#pragma once

#include "Engine/TaskPromise.h"

#include <coroutine>
#include <cstddef>
#include <vector>

namespace Engine
{
class Clock;
class TaskOwner;

// Resumes suspended routines whose wait is over, once per frame (Update), in the order the
// routines were started. Routines get here through a TaskOwner.
class TaskScheduler
{
public:
    explicit TaskScheduler(const Clock& clock) : _clock(clock) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    // Destroys every suspended routine; their owners are left empty.
    ~TaskScheduler();

    // Polls every waiting routine once and resumes those whose wait is over. Routines started
    // during the pass are first polled in the next one.
    void Update();

    std::size_t WaitingCount() const { return _entries.size() - _ended; }
    const Clock& GetClock() const { return _clock; }

private:
    friend class TaskOwner;

    struct Entry
    {
        std::coroutine_handle<> Root;
        TaskPromiseBase* RootPromise = nullptr;
        PendingWait* Wait = nullptr;
        TaskOwner* Owner = nullptr;
        bool EndAfterResume = false;
    };

    void AddOwner(TaskOwner& owner);
    void RemoveOwner(TaskOwner& owner);
    void Add(TaskOwner& owner, std::coroutine_handle<> root, TaskPromiseBase& promise);
    void Stop(TaskOwner& owner);

    PendingWait* Arm(TaskPromiseBase& root);
    bool IsReady(const PendingWait& wait) const;
    void End(std::size_t index);
    void Compact();

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    const Clock& _clock;
    std::vector<Entry> _entries;
    std::vector<TaskOwner*> _owners;
    std::size_t _ended = 0;
    std::size_t _running = NONE;
    int _busy = 0;
    bool _updating = false;
};
} // namespace Engine
