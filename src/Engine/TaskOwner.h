#pragma once

#include "Engine/IDisposable.h"
#include "Engine/Task.h"

#include <cstddef>

namespace Engine
{
class TaskScheduler;

// The routines of one scope (a level, the project). They end with it: stopping or destroying the
// owner destroys every suspended frame of its routines, so none resumes into what the scope held.
// Bound in a container, its Dispose ends the routines before any binding is destroyed; bound
// first, it ends them before the other bindings' Dispose too.
class TaskOwner : public IDisposable
{
public:
    explicit TaskOwner(TaskScheduler& scheduler);
    TaskOwner(const TaskOwner&) = delete;
    TaskOwner& operator=(const TaskOwner&) = delete;
    ~TaskOwner() override;

    // Takes a routine that has run up to its first wait. Returns whether it still waits: a routine
    // that already finished is dropped here (its exception, if any, logged).
    template <typename T> bool Start(Task<T> task)
    {
        auto handle = task.Release();
        if (!handle)
            return false;
        return Adopt(handle, handle.promise());
    }

    // Ends every routine of this owner. A routine that stops its own owner runs on to its next
    // wait and is destroyed there.
    void StopAll();
    void Dispose() override { StopAll(); }

    std::size_t RunningCount() const { return _running; }

private:
    friend class TaskScheduler;

    bool Adopt(std::coroutine_handle<> root, TaskPromiseBase& promise);

    TaskScheduler* _scheduler;
    std::size_t _running = 0;
    bool _stopping = false;
};
} // namespace Engine
