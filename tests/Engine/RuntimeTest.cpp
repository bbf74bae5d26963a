/*
 * Runs whole frames through a Runtime and compares what happened with an expected journal. Steps,
 * container ticks and coroutine tasks write their names into that shared journal, so order and
 * omissions show up in one comparison. The tests also cover steps that throw, a step bound to a
 * scoped handle, and a container removed in the middle of a frame.
 */
#include "Engine/Runtime.h"
#include "Engine/Container.h"
#include "Engine/LogCapture.h"
#include "Engine/TaskOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
using Journal = std::vector<std::string>;

// Writes its name first and then runs the extra action, so a tick that changes the runtime still
// leaves its own entry. The journal is held by pointer and must outlive the ticker.
class Ticker : public ITickable
{
public:
    Ticker(Journal& journal, std::string name, std::function<void()> extra = {})
        : _journal(&journal), _name(std::move(name)), _extra(std::move(extra))
    {
    }
    void Tick() override
    {
        _journal->push_back(_name);
        if (_extra)
            _extra();
    }

private:
    Journal* _journal;
    std::string _name;
    std::function<void()> _extra;
};

// Waits before each entry, so a line appears only after a frame has resumed the coroutine. The
// loop never returns; the task lasts until its owner ends it.
Task<> EveryFrame(Journal& journal)
{
    while (true)
    {
        co_await NextFrame();
        journal.push_back("routine");
    }
}
} // namespace

TEST(Runtime, AFrameRunsItsPhasesInTheirFixedOrderAtOneInstant)
{
    Runtime runtime;
    Journal journal;
    std::vector<FrameTime> seen;
    // The returned lambda outlives this call, so it copies the name pointer and refers only to the
    // journal and frame list of the test.
    const auto hook = [&](const char* name)
    {
        return [&journal, &seen, name](const FrameTime& frame)
        {
            journal.push_back(name);
            seen.push_back(frame);
        };
    };
    // Added against the grain: the phase decides, not the order of adding.
    SubscriptionId behaviours = runtime.AddStep(FramePhase::Behaviours, hook("behaviours"));
    runtime.AddStep(FramePhase::Tweens, hook("tweens"));
    runtime.AddStep(FramePhase::Tasks, hook("after routines"));
    runtime.AddStep(FramePhase::Ticks, hook("after ticks"));
    runtime.AddStep(FramePhase::UIEvents, hook("ui events"));
    runtime.AddStep(FramePhase::Input, hook("input"));
    runtime.AddStep(FramePhase::Input, hook("input, second"));
    runtime.AddStep(FramePhase::Clocks, hook("clocks"));

    Container project;
    project.Bind<Ticker>(journal, "project tick");
    project.Build();
    Container level(project);
    level.Bind<Ticker>(journal, "level tick");
    level.Build();
    // Containers tick in the order they are added, which is why the project entry comes before the
    // level entry.
    runtime.AddContainer(project);
    runtime.AddContainer(level);
    // Declared after the runtime whose scheduler it uses, so the owner and its endless task go
    // first.
    TaskOwner owner(runtime.Scheduler());
    owner.Start(EveryFrame(journal));

    runtime.Step(1.0 / 30);
    // Within a phase the built-in work comes before added steps: container ticks precede "after
    // ticks", and the resumed coroutine precedes "after routines". The two input steps keep their
    // order of adding.
    const Journal expected = {"clocks",      "input",   "input, second",  "ui events", "project tick", "level tick",
                              "after ticks", "routine", "after routines", "tweens",    "behaviours"};
    EXPECT_EQ(journal, expected);
    for (const FrameTime& frame : seen)
    {
        // Each hook must have seen the same frame values, so no phase may advance the clock
        // between them.
        EXPECT_EQ(frame.FrameCount, 1u);
        EXPECT_FLOAT_EQ(frame.Time, 1.0f / 30);
        EXPECT_FLOAT_EQ(frame.DeltaTime, 1.0f / 30);
    }

    journal.clear();
    EXPECT_TRUE(runtime.RemoveStep(FramePhase::Behaviours, behaviours));
    runtime.RemoveContainer(level);
    runtime.Step(1.0 / 30);
    EXPECT_EQ(journal.back(), "tweens");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "level tick"), 0);
}

TEST(Runtime, AStepThatThrowsIsLoggedAndTheFrameGoesOn)
{
    Runtime runtime;
    LogCapture capture;
    int tweens = 0;
    runtime.AddStep(FramePhase::Input, [](const FrameTime&) { throw std::runtime_error("input failed"); });
    // Calling Step from within a step is refused with an exception, which is caught and logged
    // like any other failure.
    runtime.AddStep(FramePhase::Input, [&](const FrameTime&) { runtime.Step(1.0); });
    runtime.AddStep(FramePhase::Tweens, [&](const FrameTime&) { ++tweens; });
    runtime.Step(0.02);
    runtime.Step(0.02);
    EXPECT_EQ(tweens, 2);
    // Two input steps fail in each of two frames, which makes four logged exceptions.
    EXPECT_EQ(capture.Count(LogType::Exception), 4u);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "input failed"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "from inside a frame"));
    // The nested Step calls leave no trace in the clock: only the two outer frames are counted.
    EXPECT_EQ(runtime.GetClock().FrameCount(), 2u);
}

TEST(Runtime, AScopedStepEndsWithItsHandle)
{
    Runtime runtime;
    int calls = 0;
    {
        // The handle is destroyed at the end of this block, which removes the step, so the second
        // frame must not raise calls above 1.
        Subscription step = runtime.AddStepScoped(FramePhase::Tweens, [&](const FrameTime&) { ++calls; });
        runtime.Step(0.02);
    }
    runtime.Step(0.02);
    EXPECT_EQ(calls, 1);
}

TEST(Runtime, AContainerRemovedDuringTheTicksIsNotTickedAgain)
{
    Runtime runtime;
    Journal journal;
    Container level;
    level.Bind<Ticker>(journal, "level");
    level.Build();
    Container project;
    project.Bind<Ticker>(journal, "project",
                         [&]
                         {
                             // The project ticks before the level, so the removal in frame 2 comes
                             // while the level is still waiting for its turn. It has to be skipped
                             // in that same frame, not just from the next one.
                             if (runtime.GetClock().FrameCount() == 2)
                                 runtime.RemoveContainer(level);
                         });
    project.Build();
    runtime.AddContainer(project);
    runtime.AddContainer(level);
    runtime.AddContainer(project); // added once only
    for (int i = 0; i < 3; ++i)
        runtime.Step(0.02);
    // Frame 1 writes both names, frames 2 and 3 the project alone. A container added twice would
    // show up here as a doubled "project".
    EXPECT_EQ(journal, (Journal{"project", "level", "project", "project"}));
}
