/*
 * Step advances the clock and passes the resulting FrameTime through the phases one after another,
 * with container ticks ahead of the Ticks steps and the scheduler ahead of the Tasks steps. Each
 * phase has its own Event, to which AddStep subscribes a wrapped function and which RunSteps
 * raises. Containers are held as bare pointers, so one must be removed before it is destroyed.
 */
#include "Engine/Runtime.h"

#include "Engine/Container.h"
#include "Engine/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
Runtime::Runtime() : _scheduler(_clock) {}

Runtime::~Runtime() = default;

const FrameTime& Runtime::Step(double deltaSeconds)
{
    if (_stepping)
        throw std::logic_error("Runtime::Step: a frame cannot be stepped from inside a frame");
    _stepping = true;
    const FrameTime& frame = _clock.Advance(deltaSeconds);
    RunSteps(FramePhase::Clocks, frame);
    RunSteps(FramePhase::Input, frame);
    RunSteps(FramePhase::UIEvents, frame);
    TickContainers();
    RunSteps(FramePhase::Ticks, frame);
    _scheduler.Update();
    RunSteps(FramePhase::Tasks, frame);
    RunSteps(FramePhase::Tweens, frame);
    RunSteps(FramePhase::Behaviours, frame);
    _stepping = false;
    return frame;
}

namespace
{
// The try sits inside each handler rather than round Raise, so the steps after a throwing one
// still run in the same phase.
Event<const FrameTime&>::Handler Guarded(Runtime::StepFunction step)
{
    return [step = std::move(step)](const FrameTime& frame)
    {
        try
        {
            step(frame);
        }
        catch (...)
        {
            Log::Exception(std::current_exception());
        }
    };
}
} // namespace

SubscriptionId Runtime::AddStep(FramePhase phase, StepFunction step)
{
    return _steps[static_cast<std::size_t>(phase)].Subscribe(Guarded(std::move(step)));
}

bool Runtime::RemoveStep(FramePhase phase, SubscriptionId id)
{
    return _steps[static_cast<std::size_t>(phase)].Unsubscribe(id);
}

Subscription Runtime::AddStepScoped(FramePhase phase, StepFunction step)
{
    return _steps[static_cast<std::size_t>(phase)].SubscribeScoped(Guarded(std::move(step)));
}

void Runtime::RunSteps(FramePhase phase, const FrameTime& frame)
{
    _steps[static_cast<std::size_t>(phase)].Raise(frame);
}

void Runtime::AddContainer(Container& container)
{
    if (std::find(_containers.begin(), _containers.end(), &container) == _containers.end())
        _containers.push_back(&container);
}

void Runtime::RemoveContainer(Container& container)
{
    auto it = std::find(_containers.begin(), _containers.end(), &container);
    if (it == _containers.end())
        return;
    // During a pass the slot is only nulled: erasing would shift later containers down under the
    // running index, and one would be skipped.
    if (_tickingContainers > 0)
        *it = nullptr;
    else
        _containers.erase(it);
}

void Runtime::TickContainers()
{
    ++_tickingContainers;
    // Containers added by a Tick lie beyond count and wait for the next pass; indexing survives
    // the reallocation such an add may cause.
    const std::size_t count = _containers.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Container* container = _containers[i])
            container->Tick();
    if (--_tickingContainers == 0)
        std::erase(_containers, nullptr);
}
} // namespace Engine
