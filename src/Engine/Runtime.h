#pragma once

#include "Engine/Clock.h"
#include "Engine/Event.h"
#include "Engine/FramePhase.h"
#include "Engine/FrameTime.h"
#include "Engine/TaskScheduler.h"

#include <array>
#include <functional>
#include <vector>

namespace Engine
{
class Container;

// The main loop, one frame at a time, in the fixed order of FramePhase. The window and the tests
// step it the same way; Step never sleeps and never reads a clock of its own.
class Runtime
{
public:
    using StepFunction = std::function<void(const FrameTime&)>;

    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    TaskScheduler& Scheduler() { return _scheduler; }

    // Runs one frame of the given real duration (clamped by the clock).
    const FrameTime& Step(double deltaSeconds);

    // A module's work in a phase; it runs after the phase's own work (clocks, ticks, routines), in
    // the order steps were added. An exception is logged and the frame goes on.
    SubscriptionId AddStep(FramePhase phase, StepFunction step);
    bool RemoveStep(FramePhase phase, SubscriptionId id);
    [[nodiscard]] Subscription AddStepScoped(FramePhase phase, StepFunction step);

    // Containers ticked in the Ticks phase, in the order they were added (the project's first).
    void AddContainer(Container& container);
    void RemoveContainer(Container& container);

private:
    void RunSteps(FramePhase phase, const FrameTime& frame);
    void TickContainers();

    Clock _clock;
    TaskScheduler _scheduler;
    std::array<Event<const FrameTime&>, FRAME_PHASE_COUNT> _steps;
    std::vector<Container*> _containers;
    int _tickingContainers = 0;
    bool _stepping = false;
};
} // namespace Engine
