/*
 * Registers a scope with the scheduler, which holds its waiting routines and resumes them until
 * the scope stops.
 */
#include "Engine/TaskOwner.h"

#include "Engine/Log.h"
#include "Engine/TaskScheduler.h"

namespace Engine
{
TaskOwner::TaskOwner(TaskScheduler& scheduler) : _scheduler(&scheduler) { scheduler.AddOwner(*this); }

TaskOwner::~TaskOwner()
{
    // The scheduler clears this pointer when it is destroyed first.
    if (_scheduler == nullptr)
        return;
    StopAll();
    _scheduler->RemoveOwner(*this);
}

void TaskOwner::StopAll()
{
    if (_scheduler == nullptr || _stopping)
        return;
    // Destroying a frame runs its destructors, which may call back here: a nested StopAll returns
    // and Adopt drops new routines.
    _stopping = true;
    _scheduler->Stop(*this);
    _stopping = false;
}

bool TaskOwner::Adopt(std::coroutine_handle<> root, TaskPromiseBase& promise)
{
    if (root.done())
    {
        if (promise.Exception)
            Log::Exception(promise.Exception);
        root.destroy();
        return false;
    }
    // An owner that is ending (or has lost its scheduler) takes no new routines.
    if (_scheduler == nullptr || _stopping)
    {
        root.destroy();
        return false;
    }
    _scheduler->Add(*this, root, promise);
    return true;
}
} // namespace Engine
