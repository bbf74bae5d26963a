/*
 * Checks the order and timing in which the tutorial's steps are asked, run and counted, with the
 * steps and the pointer replaced by fakes. A fixture stores a step number, builds the container
 * and moves time by whole frames; the tests flip flags on the fake steps and read back the
 * counters. Between steps the manager also points at newly made boxes, which the tests imitate by
 * raising the static Box events.
 */
#include "Core/Level/Tutorial/TutorialManager.h"

#include "Core/Level/Box.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Scene.h"
#include "Engine/TaskOwner.h"
#include "Engine/Transform.h"
#include "Engine/Wait.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Core::Level::Tutorial::ITutorialStep;
using Core::Level::Tutorial::ITutorialView;
using Core::Level::Tutorial::TutorialManager;

namespace
{
// The pointer as the manager drives it: what it follows.
class FakeView final : public ITutorialView
{
public:
    Engine::Transform* Followed = nullptr;
    int UnFollows = 0;

    // Finishes as soon as it is awaited, since no test here presses a button.
    Engine::Task<> PointerTo(Engine::Button&, Engine::Vector2) override { co_return; }
    void Follow(Engine::Transform& target) override { Followed = &target; }
    void UnFollow() override
    {
        Followed = nullptr;
        // Counted as well as cleared, because a null target alone does not tell a release from
        // never having followed.
        ++UnFollows;
    }
};

// A step whose trigger, end and failure the test sets; it notes what it was asked.
class FakeStep final : public ITutorialStep
{
public:
    bool Ready = true;
    bool Done = false;
    bool Fails = false;
    int Polls = 0;
    int Shows = 0;
    int Prepared = 0;

    bool CanStart() override
    {
        ++Polls;
        return Ready;
    }
    Engine::Task<> ShowTutorial() override
    {
        ++Shows;
        // Holds the step open across frames until the test sets one of the flags, so a test
        // decides when the step ends and can look at the manager meanwhile.
        co_await Engine::WaitUntil([this] { return Done || Fails; });
        // Failure is tested after the wait, so the exception leaves the running task, not the call
        // that started it.
        if (Fails)
            throw std::runtime_error("no box found");
    }
    void PrepareUI() override { ++Prepared; }
};

// The manager over eight fake steps and a fake pointer, stepped at 60 frames per second.
struct Tutorial
{
    static constexpr double FRAME = 1.0 / 60.0;

    Engine::Runtime Runtime;
    Engine::Scene Scene{"Tutorial"};
    Engine::Container Container;
    FakeView View;
    std::vector<FakeStep*> Steps;
    // A reference into Container, so Container has to be declared, and thus built, before it.
    TutorialManager& Manager;

    // The manager is bound in the initializer list, yet what it depends on is bound in the body;
    // that works because nothing is wired until Build at the end.
    explicit Tutorial(std::int32_t storedStep = 0, bool withView = true)
        : Manager(Container.Bind<TutorialManager>().Get())
    {
        Container.BindInstance(Runtime.GetClock());
        Container.Bind<Engine::TaskOwner>(Runtime.Scheduler());
        // Leaving the view out gives a level without a pointer, where the manager is expected to
        // run no tutorial.
        if (withView)
            Container.BindInstance(View).As<ITutorialView>();
        for (int i = 0; i < 8; ++i)
            Steps.push_back(&Container.Bind<FakeStep>().As<ITutorialStep>().Get());
        // The record goes in before Build, so the manager already knows its step when the
        // container starts it. Prepared would otherwise count from step 0.
        TutorialManager::SaveData record;
        record.CurrentStep = storedStep;
        Manager.Deserialize(&record);
        Container.Build();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The clock and the waiting tasks move first, then the container's objects tick and
            // see the new time.
            Runtime.Step(FRAME);
            Container.Tick();
        }
    }
    Core::Level::BoxView& NewBox(const std::string& name)
    {
        auto& box = Scene.CreateGameObject(name).AddComponent<Core::Level::BoxView>();
        // Raised by hand, as no Box is really made here; the manager only learns of the box
        // through this event.
        Core::Level::Box::Created().Raise(box);
        return box;
    }
};
} // namespace

TEST(TutorialManagerTest, ANewGameStartsItsFirstStepATenthOfASecondInAndCountsEachStepAtItsEnd)
{
    Tutorial tutorial;
    std::vector<std::int32_t> finished;
    auto watch = tutorial.Manager.StepFinished.SubscribeScoped([&](std::int32_t i) { finished.push_back(i); });
    // 5 frames are 0.083 s, short of the 0.1 s start; the 2 more below make 0.117 s and pass it.
    tutorial.Frames(5);
    EXPECT_EQ(tutorial.Steps[0]->Polls, 0) << "not before 0.1 s, though the first step may start";
    tutorial.Frames(2);
    EXPECT_EQ(tutorial.Steps[0]->Shows, 1);
    tutorial.Frames(10);
    EXPECT_EQ(tutorial.Steps[0]->Shows, 1) << "one step at a time, and only once";
    EXPECT_EQ(tutorial.Steps[1]->Polls, 0) << "only the next step is asked";
    EXPECT_FALSE(tutorial.Manager.TipsAllowed());

    // Set before step 0 may end. Otherwise step 1 would start as soon as its turn came, and the
    // check that it is asked but not shown would fail.
    tutorial.Steps[1]->Ready = false;
    tutorial.Steps[0]->Done = true;
    // A few frames let the waiting step resume and end, and let the manager move on and ask the
    // next one.
    tutorial.Frames(3);
    EXPECT_EQ(tutorial.Manager.CurrentStep(), 1);
    EXPECT_EQ(finished, std::vector<std::int32_t>{0});
    EXPECT_GT(tutorial.Steps[1]->Polls, 0);
    EXPECT_EQ(tutorial.Steps[1]->Shows, 0) << "its trigger does not hold";

    const auto saved = tutorial.Manager.Serialize();
    const auto& record = dynamic_cast<const TutorialManager::SaveData&>(*saved);
    EXPECT_EQ(record.CurrentStep, 1);
    // No box has been made between steps yet, so all three box hints remain.
    EXPECT_EQ(record.BoxesLeft, 3);
    EXPECT_EQ(record.TypeName(), "Core.Level.Tutorial.TutorialManager+SaveData, Core");
    EXPECT_FALSE(tutorial.Manager.IsClearable());
}

TEST(TutorialManagerTest, TheStoredStepSaysWhichStepsStillHideTheirButtonsAndWhenTipsMayCome)
{
    struct Case
    {
        std::int32_t Stored;
        std::int32_t Current;
        int FirstPrepared; // steps from this index on are prepared
        bool Tips;
    };
    // A stored step below 0 is written by no game: it counts as a new game's.
    for (const Case& c : std::vector<Case>{
             {-2, 0, 0, false}, {0, 0, 0, false}, {3, 3, 3, false}, {4, 4, 4, true}, {5, 5, 5, true}, {8, 8, 8, true}})
    {
        // Names the stored step in a failure message, since all cases share the same lines.
        SCOPED_TRACE(c.Stored);
        Tutorial tutorial(c.Stored);
        EXPECT_EQ(tutorial.Manager.CurrentStep(), c.Current);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(tutorial.Steps[static_cast<std::size_t>(i)]->Prepared, i >= c.FirstPrepared ? 1 : 0) << i;
        // Tips depend on the step number alone here: refused up to 3, allowed from 4 on.
        EXPECT_EQ(tutorial.Manager.TipsAllowed(), c.Tips);
        // 12 frames are 0.2 s, well past the 0.1 s start, so a step that may run is running by
        // now.
        tutorial.Frames(12);
        // There are eight steps, 0 to 7, so a stored 8 means finished and nothing runs.
        const bool runs = c.Current < 8;
        EXPECT_EQ(tutorial.Manager.InProgress(), runs);
        if (runs)
        {
            EXPECT_EQ(tutorial.Steps[static_cast<std::size_t>(c.Current)]->Shows, 1);
        }
    }
}

TEST(TutorialManagerTest, AFailedStepIsLoggedAndStallsTheTutorialUntilTheNextLevelWhichTriesItAgain)
{
    Tutorial tutorial(2);
    // 7 frames, just past 0.1 s, so step 2 is already waiting inside ShowTutorial when it is told
    // to fail.
    tutorial.Frames(7);
    Engine::LogCapture log;
    tutorial.Steps[2]->Fails = true;
    tutorial.Frames(60);
    // A full second passes after the failure and still only one error is logged, which shows that
    // the step is not restarted each frame.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_NE(log.Entries().front().Message.find("no box found"), std::string::npos);
    // The failed step keeps its place as the running one, and this is what stops step 3 from being
    // asked.
    EXPECT_TRUE(tutorial.Manager.InProgress());
    EXPECT_EQ(tutorial.Manager.CurrentStep(), 2);
    EXPECT_EQ(tutorial.Steps[2]->Shows, 1) << "not tried again in this level";
    EXPECT_EQ(tutorial.Steps[3]->Polls, 0);
    EXPECT_FALSE(tutorial.Manager.TipsAllowed());
}

TEST(TutorialManagerTest, OnTheFirstLevelTheFirstThreeBoxesBetweenStepsAreEachPointedAtUntilABoxIsTapped)
{
    Tutorial tutorial(1);
    // Must come before the first frames: a running step would take the boxes for itself, and no
    // hint would show.
    tutorial.Steps[1]->Ready = false;
    tutorial.Frames(10);
    for (int i = 0; i < 3; ++i)
    {
        Core::Level::BoxView& box = tutorial.NewBox("Box" + std::to_string(i));
        EXPECT_EQ(tutorial.View.Followed, &box.GetTransform()) << i;
        // The event carries no box, so a tap on any box releases the pointer.
        Core::Level::Box::Clicked().Raise();
        EXPECT_EQ(tutorial.View.Followed, nullptr) << i;
    }
    EXPECT_EQ(tutorial.Manager.BoxesLeft(), 0);
    tutorial.NewBox("Fourth");
    EXPECT_EQ(tutorial.View.Followed, nullptr) << "the fourth ends the box pointer";
    tutorial.NewBox("Fifth");
    EXPECT_EQ(tutorial.View.Followed, nullptr);
}

TEST(TutorialManagerTest, ABoxMadeWhileAStepRunsIsLeftToThatStepAndNotCounted)
{
    Tutorial tutorial(0);
    tutorial.Frames(10);
    ASSERT_TRUE(tutorial.Manager.InProgress());
    tutorial.NewBox("StepsBox");
    EXPECT_EQ(tutorial.View.Followed, nullptr);
    // The count is untouched, so the three hints are still there for boxes made between later
    // steps.
    EXPECT_EQ(tutorial.Manager.BoxesLeft(), 3);
}

TEST(TutorialManagerTest, ALevelWithoutThePointerHasNoTutorialAndAllowsTips)
{
    Tutorial tutorial(0, false);
    tutorial.Frames(30);
    EXPECT_EQ(tutorial.Steps[0]->Polls, 0);
    EXPECT_EQ(tutorial.Steps[0]->Prepared, 0);
    // Step 0 would refuse tips if the tutorial ran; without a pointer it could never get to step
    // 4, so tips are open at once.
    EXPECT_TRUE(tutorial.Manager.TipsAllowed());
    tutorial.NewBox("Box");
    EXPECT_EQ(tutorial.View.Followed, nullptr);
}
