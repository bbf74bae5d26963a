/*
 * Checks coroutine routines frame by frame against a clock and scheduler that are stepped by hand,
 * so each expected frame number can be worked out. Calling a routine runs its body to the first
 * wait, TaskOwner::Start then takes the task over, and later resumes come from the scheduler's
 * update. Results leave a routine through references to the test's locals, so those must outlive
 * any resume that writes them. Counting destroyed probes shows when a suspended frame, with the
 * frames it awaits, is really freed.
 */
#include "Engine/Task.h"
#include "Engine/Clock.h"
#include "Engine/LogCapture.h"
#include "Engine/TaskOwner.h"
#include "Engine/TaskScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
// A clock and a scheduler stepped by hand; Counter moves before the routines resume, as a tick's
// work would.
struct Loop
{
    // The scheduler is built from the clock and the owner from the scheduler, so this order has to
    // stay. Destruction runs backwards: the owner goes first, while both still exist.
    Clock clock;
    TaskScheduler scheduler{clock};
    TaskOwner owner{scheduler};
    int counter = 0;
    std::function<void()> tick; // runs where a frame's ticks run: after the clocks, before resuming

    void Frame(double dt = 1.0 / 60.0)
    {
        // The expected numbers rest on this order: time moves first, then counter, then tick, and
        // the waits are judged last. In frame n counter is n, like the clock's frame count, so a
        // condition on 3 resumes in frame 3.
        clock.Advance(dt);
        ++counter;
        if (tick)
            tick();
        scheduler.Update();
    }
};

// Counts destructions of a routine's locals, to tell a destroyed frame from a leaked one.
struct Probe
{
    int* destroyed;
    explicit Probe(int& counter) : destroyed(&counter) {}
    Probe(const Probe&) = delete;
    ~Probe() { ++*destroyed; }
};

Task<> ResumeAfter(TimedWait wait, const Clock& clock, std::optional<std::uint64_t>& resumedAt)
{
    co_await wait;
    resumedAt = clock.FrameCount();
}

Task<> ResumeWhenCounter(bool until, int target, const int& counter, const Clock& clock,
                         std::optional<std::uint64_t>& resumedAt)
{
    // The lambdas refer to target in the coroutine frame, which works because that frame stays in
    // place while the routine is suspended.
    if (until)
        co_await WaitUntil([&] { return counter >= target; });
    else
        co_await WaitWhile([&] { return counter < target; });
    resumedAt = clock.FrameCount();
}

struct WaitCase
{
    const char* name;
    double frameSeconds;
    float timeScale;
    // A factory rather than a ready task: the table is built before the case's Loop exists, and
    // calling a routine already runs it to its first wait.
    std::function<Task<>(Loop&, std::optional<std::uint64_t>&)> start;
    std::optional<std::uint64_t> resumesAt; // frame count; none = never resumes
};
} // namespace

TEST(Task, EachWaitResumesInTheFirstFrameItIsOver)
{
    const auto timed = [](TimedWait wait)
    { return [wait](Loop& loop, std::optional<std::uint64_t>& at) { return ResumeAfter(wait, loop.clock, at); }; };
    const auto condition = [](bool until, int target)
    {
        return [until, target](Loop& loop, std::optional<std::uint64_t>& at)
        { return ResumeWhenCounter(until, target, loop.counter, loop.clock, at); };
    };
    // Frame counts are delay over scaled frame time: 0.5 s at half speed is 0.5 / (1/60 * 0.5) =
    // 60. Where the sum falls just short, as three tenths do against 0.3f (about 0.30000001), the
    // wait must still end in that frame and not one later. Frames of 5 s need three to cover 0.3
    // s, because the clock takes in only a capped part of each. A condition that holds from the
    // start still waits for frame 1.
    const std::vector<WaitCase> cases = {
        {"next frame", 1.0 / 60, 1.0f, timed(NextFrame()), 1},
        {"next frame, time stopped", 1.0 / 60, 0.0f, timed(NextFrame()), 1},
        // 30 frames of 1/60 s add up to a hair under 0.5 s in floating point.
        {"half a second at 60 fps", 1.0 / 60, 1.0f, timed(Delay(0.5)), 30},
        {"float frames of 1/60", static_cast<double>(1.0f / 60.0f), 1.0f, timed(Delay(0.5)), 30},
        // Ten frames of 0.1 s sum to 0.9999999999999999.
        {"one second in tenths", 0.1, 1.0f, timed(Delay(1.0)), 10},
        {"a float duration", 0.1, 1.0f, timed(Delay(0.3f)), 3},
        {"zero delay", 1.0 / 60, 1.0f, timed(Delay(0.0)), 1},
        {"negative delay", 1.0 / 60, 1.0f, timed(Delay(-1.0)), 1},
        {"half speed doubles a delay", 1.0 / 60, 0.5f, timed(Delay(0.5)), 60},
        {"time stopped holds a delay", 1.0 / 60, 0.0f, timed(Delay(0.1)), std::nullopt},
        {"time stopped runs an unscaled delay", 1.0 / 60, 0.0f, timed(DelayUnscaled(0.25)), 15},
        {"unscaled ignores double speed", 1.0 / 60, 2.0f, timed(DelayUnscaled(0.25)), 15},
        {"a stall counts as the clamp only", 5.0, 1.0f, timed(Delay(0.3)), 3},
        {"until a condition", 1.0 / 60, 1.0f, condition(true, 3), 3},
        {"while a condition", 1.0 / 60, 1.0f, condition(false, 5), 5},
        {"until, already true", 1.0 / 60, 1.0f, condition(true, 0), 1},
        {"while, already false", 1.0 / 60, 1.0f, condition(false, 0), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Loop loop;
        loop.clock.SetTimeScale(c.timeScale);
        std::optional<std::uint64_t> resumedAt;
        loop.owner.Start(c.start(loop, resumedAt));
        // The cap is twice the longest wait that ends, so a wait that should hold forever is
        // watched for 120 frames.
        for (int frame = 0; frame < 120 && !resumedAt; ++frame)
            loop.Frame(c.frameSeconds);
        EXPECT_EQ(resumedAt, c.resumesAt);
        EXPECT_EQ(loop.owner.RunningCount(), c.resumesAt ? 0u : 1u);
    }
}

namespace
{
// Claims the first free slot the moment it runs, then holds it for a while.
Task<> ClaimSlot(std::vector<int>& slots, int worker, std::vector<int>& claimedBy)
{
    // Finding and claiming have no wait between them, so no other routine can run in the middle. A
    // co_await before the claim would let two workers see the same free slot.
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i] == 0)
        {
            slots[i] = worker;
            claimedBy.push_back(static_cast<int>(i));
            break;
        }
    }
    co_await Delay(1.0);
}
} // namespace

TEST(Task, ARoutineRunsUpToItsFirstWaitBeforeStartReturns)
{
    Loop loop;
    std::vector<int> slots(2, 0);
    std::vector<int> claimedBy;
    // Two workers started one after the other in the same frame never claim the same slot.
    EXPECT_TRUE(loop.owner.Start(ClaimSlot(slots, 1, claimedBy)));
    EXPECT_EQ(slots, (std::vector<int>{1, 0}));
    EXPECT_TRUE(loop.owner.Start(ClaimSlot(slots, 2, claimedBy)));
    EXPECT_EQ(slots, (std::vector<int>{1, 2}));
    EXPECT_EQ(claimedBy, (std::vector<int>{0, 1}));
    EXPECT_EQ(loop.scheduler.WaitingCount(), 2u);
}

TEST(Task, AWaitStartedInATickDoesNotEndInThatFramesResumeStep)
{
    Loop loop;
    std::optional<std::uint64_t> afterFrame;
    std::optional<std::uint64_t> afterDelay;
    // Runs after the clock has moved to frame 3 but before that frame's update, which therefore
    // meets two waits begun a moment earlier and must leave both alone.
    loop.tick = [&]
    {
        if (loop.clock.FrameCount() != 3)
            return;
        loop.owner.Start(ResumeAfter(NextFrame(), loop.clock, afterFrame));
        loop.owner.Start(ResumeAfter(Delay(0.1), loop.clock, afterDelay));
    };
    for (int i = 0; i < 12; ++i)
        loop.Frame(0.05);
    // NextFrame begun in frame 3 ends in 4. An optional that stayed empty would fail the
    // comparison too.
    EXPECT_EQ(afterFrame, 4u);
    EXPECT_EQ(afterDelay, 5u); // 0.1 s counted from frame 3's instant
}

namespace
{
// name is taken by value so that the coroutine frame keeps its own copy; a reference to the
// caller's temporary string would dangle after the first wait.
Task<> Tag(std::vector<std::string>& log, std::string name, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await NextFrame();
        log.push_back(name);
    }
}

Task<> Spawner(TaskOwner& owner, std::vector<std::string>& log)
{
    co_await NextFrame();
    log.push_back("spawner");
    owner.Start(Tag(log, "spawned", 1));
}
} // namespace

TEST(Task, RoutinesResumeInStartOrderAndNewOnesWaitForTheNextPass)
{
    Loop loop;
    std::vector<std::string> log;
    loop.owner.Start(Tag(log, "a", 3));
    loop.owner.Start(Spawner(loop.owner, log));
    loop.owner.Start(Tag(log, "b", 3));

    loop.Frame();
    // "spawned" ran to its wait within this pass, while the waits were being walked. Its first
    // entry comes a frame later and behind "b", as it was started last.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "spawner", "b"}));
    log.clear();
    loop.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "spawned"}));
    log.clear();
    loop.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(loop.owner.RunningCount(), 0u);
}

namespace
{
struct Pet
{
    int Price;
};

Task<int> Doubled(int value, double seconds)
{
    if (seconds > 0.0)
        co_await Delay(seconds);
    co_return value * 2;
}

Task<Pet&> Fetch(Pet& pet)
{
    co_await NextFrame();
    co_return pet;
}

// A move-only result: it has to be moved out of the finished task, since copying it would not
// compile.
Task<std::unique_ptr<int>> Boxed(int value)
{
    co_await NextFrame();
    co_return std::make_unique<int>(value);
}

Task<> Consumer(std::vector<int>& got, Pet& pet, const Clock& clock, std::vector<std::uint64_t>& frames)
{
    got.push_back(co_await Doubled(1, 0.0)); // finishes without waiting
    frames.push_back(clock.FrameCount());
    got.push_back(co_await Doubled(2, 0.5));
    frames.push_back(clock.FrameCount());
    Pet& fetched = co_await Fetch(pet);
    fetched.Price += 100;
    got.push_back(fetched.Price);
    const std::unique_ptr<int> boxed = co_await Boxed(7);
    got.push_back(*boxed);
    frames.push_back(clock.FrameCount());
}
} // namespace

TEST(Task, AnAwaitedTaskHandsItsResultToTheAwaitingRoutine)
{
    Loop loop;
    Pet pet{5};
    std::vector<int> got;
    std::vector<std::uint64_t> frames;
    loop.owner.Start(Consumer(got, pet, loop.clock, frames));
    for (int i = 0; i < 40; ++i)
        loop.Frame();
    EXPECT_EQ(got, (std::vector<int>{2, 4, 105, 7}));
    // The first child costs no frame, so the count is still 0 from before the first step. The 0.5
    // s end in frame 30, then Fetch takes frame 31 and Boxed frame 32.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 30, 32}));
    EXPECT_EQ(pet.Price, 105); // the reference reached the very object
    EXPECT_EQ(loop.owner.RunningCount(), 0u);
}

namespace
{
Task<int> Failing(const char* message, bool afterAWait)
{
    if (afterAWait)
        co_await NextFrame();
    throw std::runtime_error(message);
    co_return 0;
}

Task<> CatchesChild(std::vector<std::string>& log)
{
    try
    {
        co_await Failing("child failed", true);
    }
    catch (const std::runtime_error& e)
    {
        log.push_back(std::string("caught ") + e.what());
    }
    // This wait follows the handler because C++ allows no co_await inside a catch block.
    co_await NextFrame();
    log.push_back("parent went on");
}

Task<> LetsChildFail(std::vector<std::string>& log)
{
    co_await Failing("not caught", true);
    log.push_back("never");
}

Task<> CatchesCondition(std::vector<std::string>& log, const int& counter)
{
    try
    {
        // The condition runs in the scheduler's poll, not in this routine, so its exception has to
        // be carried back and thrown out of the co_await for the handler to see it.
        co_await WaitUntil(
            [&]() -> bool
            {
                if (counter == 2)
                    throw std::runtime_error("condition failed");
                return false;
            });
    }
    catch (const std::runtime_error& e)
    {
        log.push_back(std::string("caught ") + e.what());
    }
}

// The co_await makes this a coroutine even when its branch is not taken, so Throws(false) keeps
// its exception in the task instead of throwing at the call.
Task<> Throws(bool afterAWait)
{
    if (afterAWait)
        co_await NextFrame();
    throw std::runtime_error("routine failed");
}
} // namespace

TEST(Task, ExceptionsReachTheAwaitingRoutineAndOnlyTopLevelOnesAreLogged)
{
    Loop loop;
    LogCapture capture;
    std::vector<std::string> log;

    loop.owner.Start(CatchesChild(log));
    loop.owner.Start(CatchesCondition(log, loop.counter));
    loop.owner.Start(LetsChildFail(log));
    // This routine is already over when Start receives it, so the exception is logged here and the
    // result is false. The next one is accepted and fails in frame 1.
    EXPECT_FALSE(loop.owner.Start(Throws(false)));
    EXPECT_TRUE(loop.owner.Start(Throws(true)));
    EXPECT_TRUE(loop.owner.Start(Tag(log, "bystander", 3)));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "routine failed"));

    for (int i = 0; i < 3; ++i)
        loop.Frame();

    // Frame 1 gives the first two entries, frame 2 the next three, frame 3 the last. The bystander
    // was started last, so its entries show that a failure earlier in the pass does not stop the
    // routines behind it.
    EXPECT_EQ(log, (std::vector<std::string>{"caught child failed", "bystander", "parent went on",
                                             "caught condition failed", "bystander", "bystander"}));
    // Two from Throws and one from LetsChildFail; the two caught exceptions add nothing.
    EXPECT_EQ(capture.Count(LogType::Exception), 3u);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "not caught"));
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(loop.owner.RunningCount(), 0u);
}

namespace
{
// What a level holds: an object its routines touch, and the owner of those routines.
struct Level
{
    // Declared before owner, so the owner and its routines are gone before the vector that Walker
    // writes to.
    std::vector<int> touches;
    TaskOwner owner;
    explicit Level(TaskScheduler& scheduler) : owner(scheduler) {}
};

Task<> Grandchild(int& destroyed)
{
    Probe probe(destroyed);
    co_await Delay(100.0);
}

Task<> Child(int& destroyed)
{
    Probe probe(destroyed);
    co_await Grandchild(destroyed);
}

Task<> Walker(Level& level, int& destroyed)
{
    Probe probe(destroyed);
    while (true)
    {
        co_await NextFrame();
        level.touches.push_back(1);
    }
}

// While awaited, a child's task lives in the awaiting frame, so destroying this frame takes Child
// and Grandchild with it.
Task<> Nested(int& destroyed)
{
    Probe probe(destroyed);
    co_await Child(destroyed);
}
} // namespace

TEST(Task, DestroyingTheOwnerDestroysItsSuspendedRoutinesAndNoneResumes)
{
    Loop loop;
    int destroyed = 0;
    std::vector<std::string> log;
    loop.owner.Start(Tag(log, "survivor", 10));
    auto level = std::make_unique<Level>(loop.scheduler);
    level->owner.Start(Walker(*level, destroyed));
    level->owner.Start(Nested(destroyed));
    loop.Frame();
    EXPECT_EQ(level->touches.size(), 1u);
    // The survivor, the walker and the grandchild. Nested and Child wait on a task, not on the
    // scheduler, and are not counted.
    EXPECT_EQ(loop.scheduler.WaitingCount(), 3u);

    level.reset();
    EXPECT_EQ(destroyed, 4); // the walker, and the routine with its child and grandchild
    EXPECT_EQ(loop.scheduler.WaitingCount(), 1u);
    for (int i = 0; i < 3; ++i)
        loop.Frame(); // a resume into the destroyed level would be caught by the address sanitizer
    EXPECT_EQ(log.size(), 4u);

    // Stopping without destroying leaves the owner usable.
    loop.owner.StopAll();
    EXPECT_EQ(loop.owner.RunningCount(), 0u);
    loop.Frame();
    EXPECT_EQ(log.size(), 4u);
    loop.owner.Start(Tag(log, "again", 1));
    loop.Frame();
    EXPECT_EQ(log.back(), "again");
}

namespace
{
Task<> EndsItsOwnLevel(std::unique_ptr<Level>& level, int& destroyed, std::vector<std::string>& log)
{
    Probe probe(destroyed);
    co_await NextFrame();
    log.push_back("ending the level");
    // Destroys the owner of the routine that is running right now. Its frame has to survive until
    // the next co_await and is destroyed there; nothing after this point may touch the Level.
    level.reset();
    log.push_back("ran on to its wait");
    co_await NextFrame();
    log.push_back("never");
}
} // namespace

TEST(Task, ARoutineThatEndsItsOwnOwnerIsDestroyedAtItsNextWait)
{
    Loop loop;
    int destroyed = 0;
    std::vector<std::string> log;
    auto level = std::make_unique<Level>(loop.scheduler);
    level->owner.Start(EndsItsOwnLevel(level, destroyed, log));
    level->owner.Start(Walker(*level, destroyed));
    loop.owner.Start(Tag(log, "other", 2));

    loop.Frame();
    EXPECT_EQ(level, nullptr);
    // One is the routine that reset the level, the other the walker behind it, which goes before
    // its first resume.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"ending the level", "ran on to its wait", "other"}));
    loop.Frame();
    EXPECT_EQ(log.back(), "other");
    EXPECT_EQ(loop.scheduler.WaitingCount(), 0u);
}

TEST(Task, DestroyingTheSchedulerFirstLeavesOwnersEmptyAndSafe)
{
    int destroyed = 0;
    auto clock = std::make_unique<Clock>();
    auto scheduler = std::make_unique<TaskScheduler>(*clock);
    TaskOwner owner(*scheduler);
    owner.Start(Nested(destroyed));
    scheduler.reset();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(owner.RunningCount(), 0u);
    // A routine started on an owner without a scheduler ends at its first wait.
    EXPECT_FALSE(owner.Start(Nested(destroyed)));
    EXPECT_EQ(destroyed, 6);
}

TEST(Task, ATaskNeverStartedIsDestroyedWithItsFrame)
{
    int destroyed = 0;
    {
        // The call alone runs the three nested bodies as far as the grandchild's delay, so three
        // probes exist although no owner ever takes the task.
        Task<> task = Nested(destroyed);
        EXPECT_TRUE(task.Valid());
        EXPECT_FALSE(task.IsDone());
        Task<> moved = std::move(task);
        // Reading the moved-from task is intended: the move has to empty it, or two destructors
        // would go for the same frame.
        EXPECT_FALSE(task.Valid());
    }
    EXPECT_EQ(destroyed, 3);
}

namespace
{
Task<> ResumeAfterAFrame(int& resumed)
{
    co_await NextFrame();
    ++resumed;
}

Task<> WaitsOnSideEffects(std::function<bool()> condition, int& resumed)
{
    co_await WaitUntil(std::move(condition));
    ++resumed;
}
} // namespace

TEST(Task, AConditionWithSideEffectsCannotPullTheSchedulerApart)
{
    Loop loop;
    int resumed = 0;
    int spawnedResumed = 0;
    // Starting many routines from inside a poll moves the scheduler's list under its feet.
    loop.owner.Start(WaitsOnSideEffects(
        [&]
        {
            for (int i = 0; i < 100; ++i)
                loop.owner.Start(ResumeAfterAFrame(spawnedResumed));
            return true;
        },
        resumed));
    loop.Frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(spawnedResumed, 0); // first polled in the next pass
    loop.Frame();
    EXPECT_EQ(spawnedResumed, 100);

    // A poll that ends its own routine leaves nothing to resume.
    TaskOwner other(loop.scheduler);
    // StopAll is called while the scheduler is inside this routine's own condition, and the true
    // returned afterwards must not lead to a resume. resumed keeps the 1 from the first half.
    other.Start(WaitsOnSideEffects(
        [&]
        {
            other.StopAll();
            return true;
        },
        resumed));
    loop.Frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(other.RunningCount(), 0u);
}
