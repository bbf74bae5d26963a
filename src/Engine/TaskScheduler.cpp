#include "Engine/TaskScheduler.h"

#include "Engine/Clock.h"
#include "Engine/Log.h"
#include "Engine/TaskOwner.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
TaskScheduler::~TaskScheduler()
{
    ++_busy;
    // Owners learn first that we are gone, so a frame's destructor that starts a routine has it
    // dropped at once instead of queued here.
    for (TaskOwner* owner : _owners)
    {
        owner->_scheduler = nullptr;
        owner->_running = 0;
    }
    _owners.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        const std::coroutine_handle<> root = std::exchange(_entries[i].Root, nullptr);
        if (root)
            root.destroy();
    }
}

void TaskScheduler::AddOwner(TaskOwner& owner) { _owners.push_back(&owner); }

void TaskScheduler::RemoveOwner(TaskOwner& owner) { std::erase(_owners, &owner); }

void TaskScheduler::Add(TaskOwner& owner, std::coroutine_handle<> root, TaskPromiseBase& promise)
{
    Entry entry;
    entry.Root = root;
    entry.RootPromise = &promise;
    entry.Owner = &owner;
    entry.Wait = Arm(promise);
    _entries.push_back(entry);
    ++owner._running;
}

PendingWait* TaskScheduler::Arm(TaskPromiseBase& root)
{
    PendingWait& wait = root.Leaf();
    if (wait.Armed)
        return &wait;
    switch (wait.Kind)
    {
    case WaitKind::NextFrame:
        wait.Frame = _clock.FrameCount();
        break;
    case WaitKind::GameTime:
        wait.Seconds += _clock.Time();
        break;
    case WaitKind::UnscaledTime:
        wait.Seconds += _clock.UnscaledTime();
        break;
    case WaitKind::Condition:
        break;
    case WaitKind::None:
        Log::Error(
            "TaskScheduler: a routine is suspended on something other than an engine wait and will never resume");
        break;
    }
    wait.Armed = true;
    return &wait;
}

bool TaskScheduler::IsReady(const PendingWait& wait) const
{
    switch (wait.Kind)
    {
    case WaitKind::NextFrame:
        return _clock.FrameCount() > wait.Frame;
    case WaitKind::GameTime:
        return _clock.HasReached(wait.Seconds);
    case WaitKind::UnscaledTime:
        return _clock.HasReachedUnscaled(wait.Seconds);
    case WaitKind::Condition:
    {
        // Read before the check: a check with side effects may end its own routine.
        const bool resumeWhen = wait.ResumeWhen;
        return wait.Check(wait.Context) == resumeWhen;
    }
    case WaitKind::None:
        return false;
    }
    return false;
}

void TaskScheduler::Update()
{
    if (_updating)
        throw std::logic_error("TaskScheduler::Update: called from inside a routine it resumed");
    _updating = true;
    ++_busy;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!_entries[i].Root)
            continue;
        bool ready = false;
        std::exception_ptr error;
        try
        {
            ready = IsReady(*_entries[i].Wait);
        }
        catch (...)
        {
            error = std::current_exception();
            ready = true;
        }
        // A condition with side effects may have started routines (moving the list) or even
        // stopped this one.
        if (!ready || !_entries[i].Root)
            continue;

        PendingWait& wait = *_entries[i].Wait;
        wait.Error = error;
        const std::coroutine_handle<> leaf = wait.Handle;
        wait.Kind = WaitKind::None;
        wait.Armed = false;
        _running = i;
        leaf.resume();
        _running = NONE;

        // The routine may have started others: the list may have moved.
        Entry& after = _entries[i];
        if (after.EndAfterResume || after.Root.done())
            End(i);
        else
            after.Wait = Arm(*after.RootPromise);
    }
    --_busy;
    _updating = false;
    Compact();
}

void TaskScheduler::End(std::size_t index)
{
    Entry& entry = _entries[index];
    const std::coroutine_handle<> root = std::exchange(entry.Root, nullptr);
    // A routine stopped while it ran was already taken off its owner.
    if (entry.Owner != nullptr)
        --entry.Owner->_running;
    ++_ended;
    if (root.done() && entry.RootPromise->Exception)
        Log::Exception(entry.RootPromise->Exception);
    root.destroy();
}

void TaskScheduler::Stop(TaskOwner& owner)
{
    ++_busy;
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        Entry& entry = _entries[i];
        if (entry.Owner != &owner || !entry.Root)
            continue;
        if (i == _running)
        {
            // Destroying a frame that is executing is undefined: end it when it next suspends.
            entry.EndAfterResume = true;
            entry.Owner = nullptr;
            --owner._running;
            continue;
        }
        entry.Owner = nullptr;
        --owner._running;
        const std::coroutine_handle<> root = std::exchange(entry.Root, nullptr);
        ++_ended;
        root.destroy();
    }
    --_busy;
    Compact();
}

void TaskScheduler::Compact()
{
    if (_busy != 0 || _ended == 0)
        return;
    std::erase_if(_entries, [](const Entry& e) { return !e.Root; });
    _ended = 0;
}
} // namespace Engine
