#include "Engine/Container.h"
#include "Engine/Runtime.h"
#include "Engine/TaskOwner.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using namespace Engine;

namespace
{
constexpr double FRAME = 1.0 / 60.0;

// Moves every frame, so condition waits have something to watch.
class FrameCounter : public ITickable
{
public:
    void Tick() override { ++Frames; }
    std::uint64_t Frames = 0;
};

// One wait of each kind the game uses, spread over a few durations and periods.
TimedWait TimedWaitOf(int kind, int variant)
{
    switch (kind)
    {
    case 0:
        return Delay(0.05 * (1 + variant));
    case 2:
        return NextFrame();
    default:
        return DelayUnscaled(0.1 * (1 + variant));
    }
}

Task<> WaitOnce(int kind, int variant, const FrameCounter& counter)
{
    if (kind == 1)
        co_await WaitUntil([&counter, variant] { return counter.Frames % (3 + variant) == 0; });
    else
        co_await TimedWaitOf(kind, variant);
}

// Loops on its wait in its own frame, so the figure is the scheduler's, not the allocator's.
Task<> WaitForever(int kind, int variant, const FrameCounter& counter)
{
    while (true)
    {
        if (kind == 1)
            co_await WaitUntil([&counter, variant] { return counter.Frames % (3 + variant) == 0; });
        else
            co_await TimedWaitOf(kind, variant);
    }
}

Task<> WaitThenFree(int kind, int variant, const FrameCounter& counter, bool& busy)
{
    co_await WaitOnce(kind, variant, counter);
    busy = false;
}

// Starts a new routine in every slot whose last one finished, as spawners do in their tick.
class Restarter : public ITickable
{
public:
    Restarter(TaskOwner& owner, const FrameCounter& counter, int count)
        : _owner(owner), _counter(counter), _busy(std::make_unique<bool[]>(static_cast<std::size_t>(count))),
          _count(count)
    {
    }
    void Tick() override
    {
        for (int i = 0; i < _count; ++i)
        {
            bool& busy = _busy[static_cast<std::size_t>(i)];
            if (busy)
                continue;
            busy = true;
            _owner.Start(WaitThenFree(i % 4, i % 7, _counter, busy));
        }
    }

private:
    TaskOwner& _owner;
    const FrameCounter& _counter;
    std::unique_ptr<bool[]> _busy;
    int _count;
};

// The world the frame benchmark steps: a runtime, a project container and routines. Other
// modules add their walkers, tweens and views here as they arrive.
struct FrameBenchWorld
{
    Runtime runtime;
    Container project;
    TaskOwner owner{runtime.Scheduler()};
    FrameCounter& counter = project.Bind<FrameCounter>();

    FrameBenchWorld() { runtime.AddContainer(project); }
    ~FrameBenchWorld() { runtime.RemoveContainer(project); }

    void AddLoopingRoutines(int count)
    {
        for (int i = 0; i < count; ++i)
            owner.Start(WaitForever(i % 4, i % 7, counter));
    }
    void AddRestartedRoutines(int count) { project.Bind<Restarter>(owner, counter, count); }
    void Build()
    {
        project.Build();
        // Warm up past the first waits so every frame looks like a steady one.
        for (int i = 0; i < 120; ++i)
            runtime.Step(FRAME);
    }
};

void Run(benchmark::State& state, FrameBenchWorld& world)
{
    for (auto _ : state)
        world.runtime.Step(FRAME);
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
} // namespace

// Routines that loop on their waits: the cost of polling and resuming.
static void BM_Frame_WaitingRoutines(benchmark::State& state)
{
    FrameBenchWorld world;
    world.AddLoopingRoutines(static_cast<int>(state.range(0)));
    world.Build();
    Run(state, world);
}
BENCHMARK(BM_Frame_WaitingRoutines)->Arg(100)->Arg(1000);

// Routines that finish after one wait and are started again by a tick: adds starting and ending.
static void BM_Frame_RestartedRoutines(benchmark::State& state)
{
    FrameBenchWorld world;
    world.AddRestartedRoutines(static_cast<int>(state.range(0)));
    world.Build();
    Run(state, world);
}
BENCHMARK(BM_Frame_RestartedRoutines)->Arg(100);

// An empty frame: the fixed cost of the phases.
static void BM_Frame_Empty(benchmark::State& state)
{
    FrameBenchWorld world;
    world.Build();
    Run(state, world);
}
BENCHMARK(BM_Frame_Empty);
