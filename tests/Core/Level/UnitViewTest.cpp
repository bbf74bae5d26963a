/*
 * Checks that a unit walks to a target at its current speed, shows the walk animation meanwhile
 * and does not set off without a speed. Walk starts MoveTo inside a tracking task, and Frames then
 * steps the host 1/60 s at a time, which moves the walk on. Done is cleared before the start and
 * set after the awaited walk ends, so the tests read it as arrival.
 */
#include "Core/Level/UnitView.h"

#include "Engine/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/LogCapture.h"
#include "Engine/NavMesh.h"
#include "Engine/TaskOwner.h"

#include <gtest/gtest.h>

using namespace Engine;
using Core::Level::UnitView;

namespace
{
constexpr double FRAME = 1.0 / 60.0;

// A unit body with its animator on an open floor, given the level's paths as a level would.
class UnitWalk : public ::testing::Test
{
protected:
    UnitWalk()
    {
        GameObject& body = _scene.CreateGameObject("Unit");
        Body = &body.AddComponent<Animator>();
        View = &body.AddComponent<UnitView>();
        _level.BindInstance(_paths);
        View->Inject(_level);
        Target.SetPosition({0, 0, 6});
    }

    void Walk()
    {
        Done = false;
        _owner.Start(Track(View->MoveTo(Target)));
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            _host.Step(FRAME);
    }

private:
    Task<> Track(Task<> walk)
    {
        co_await walk;
        Done = true;
    }

    // Members are built in this order, so the registry must come before the host, and the host
    // before the scene, paths and owner that are made from it.
    ComponentRegistry _registry;
    GameHost _host{{.AssetsFolder = "."}, _registry};
    Scene& _scene = _host.Scenes().CreateScene("Walk");
    NavMesh _mesh = NavMesh::Build(NavMesh::Rectangle(-10, -10, 10, 10), {}, {});
    Utils::PathUtils _paths{_mesh, _host.Tweens(), _host.GetRuntime().GetClock()};
    Container _level;
    TaskOwner _owner{_host.GetRuntime().Scheduler()};

protected:
    Animator* Body = nullptr;
    UnitView* View = nullptr;
    Transform& Target = _scene.CreateGameObject("Target").GetTransform();
    bool Done = true;
};
} // namespace

TEST_F(UnitWalk, WalksWhileMovingAndIdlesOnArrival)
{
    View->SetSpeed([] { return 6.0f; });
    Walk();
    Frames(1);
    EXPECT_TRUE(Body->GetBool("walk"));
    Frames(90);
    ASSERT_TRUE(Done);
    EXPECT_FALSE(Body->GetBool("walk"));
    EXPECT_EQ(View->GetTransform().Position().z, 6.0f);
}

TEST_F(UnitWalk, ASpeedGivenMidWalkTakesOverAtOnce)
{
    View->SetSpeed([] { return 1.0f; });
    Walk();
    Frames(30);
    View->SetSpeed([] { return 6.0f; });
    // Half a unit done at 1; the rest at 6 and the last turn take 1.3 s, at 1 it would be 5.8 s.
    Frames(80);
    EXPECT_TRUE(Done);
}

TEST_F(UnitWalk, AWalkWithoutASpeedIsReportedNotStarted)
{
    const LogCapture log;
    Walk();
    EXPECT_TRUE(log.Contains(LogType::Exception, "a walk needs the level's paths and a speed"));
    // Walk cleared Done, and it stays false because the failed walk leaves Track before the line
    // that sets it.
    EXPECT_FALSE(Done);
    EXPECT_FALSE(Body->GetBool("walk"));
}
