#include "Utils/PathUtils.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameHost.h"
#include "Engine/NavMesh.h"
#include "Engine/TaskOwner.h"
#include "Engine/Wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace Engine;
using Utils::PathUtils;

namespace
{
constexpr double FRAME = 1.0 / 60.0;
constexpr int TURN_FRAMES = 18; // 0.3 s

// The yaw in degrees a direction on the floor looks along.
float Heading(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * 57.2957795f; }

// How far a rotation is from looking along a heading, in degrees.
float Off(Quaternion rotation, float heading) { return Quaternion::Angle(rotation, Quaternion::Euler(0, heading, 0)); }

// A unit and its target on a 20 x 30 floor, walked from inside a frame's ticks as the game's
// managers start walks, with the frames stepped by hand.
class Walk : public ::testing::Test
{
protected:
    void MakeFloor(const std::vector<NavMesh::Obstacle>& obstacles)
    {
        _mesh = std::make_unique<NavMesh>(NavMesh::Build(NavMesh::Rectangle(-10, -15, 10, 15), obstacles, {}));
        _paths = std::make_unique<PathUtils>(*_mesh, _host.Tweens(), _host.GetRuntime().GetClock());
    }

    void Place(Vector3 unit, Vector3 target, float targetYaw)
    {
        Unit.SetPosition(unit);
        Target.SetPosition(target);
        Target.SetRotation(Quaternion::Euler(0, targetYaw, 0));
    }

    // Starts the walk in the ticks of the next frame and steps that frame.
    void StartWalk(PathUtils::SpeedFunction speed)
    {
        _start = [this, speed]
        {
            _done = false;
            _owner.Start(Track(_paths->MoveTo(Unit, Target, speed)));
        };
        Step();
    }

    void Step()
    {
        _host.Step(FRAME);
        ++Frame;
    }

    // Steps until the walk is over; returns the frame it ended in.
    int StepUntilDone(int limit = 3000)
    {
        for (int i = 0; i < limit && !_done; ++i)
            Step();
        return Frame;
    }

    bool Done() const { return _done; }
    PathUtils& Paths() { return *_paths; }

    ComponentRegistry _registry;
    GameHost _host{{.AssetsFolder = "."}, _registry};
    Scene& _scene = _host.Scenes().CreateScene("Walk");

public:
    Transform& Unit = _scene.CreateGameObject("Unit").GetTransform();
    Transform& Target = _scene.CreateGameObject("Target").GetTransform();
    int Frame = 0;

private:
    Task<> Track(Task<> walk)
    {
        co_await walk;
        _done = true;
    }

    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<PathUtils> _paths;
    TaskOwner _owner{_host.GetRuntime().Scheduler()};
    std::function<void()> _start;
    Subscription _starter = _host.GetRuntime().AddStepScoped(FramePhase::Ticks,
                                                             [this](const FrameTime&)
                                                             {
                                                                 if (_start)
                                                                     std::exchange(_start, nullptr)();
                                                             });
    bool _done = true;
};

bool AtXZ(const Transform& unit, Vector3 corner)
{
    return unit.Position().x == corner.x && unit.Position().z == corner.z;
}
} // namespace

TEST_F(Walk, EveryCornerIsWalkedStraightAfterATurnTowardsIt)
{
    // A wall from the left edge to x = 2 between the unit and its target: the way round its end
    // bends twice, so the walk has three corners after its start.
    MakeFloor({{{-4, 0.5f, 0}, {12, 1, 1}, {}}});
    Place({-6, 0, -10}, {-6, 0, 10}, 90.0f);
    const std::vector<Vector3> corners = Paths().CalculatePath(Unit, Target);
    ASSERT_EQ(corners.size(), 4u);

    // Slow enough that even the short stretch round the wall's end outlasts a turn.
    struct Sample
    {
        Vector3 Position;
        Quaternion Rotation;
    };
    std::vector<Sample> frames{{Unit.Position(), Unit.Rotation()}};
    StartWalk([] { return 2.0f; });
    frames.push_back({Unit.Position(), Unit.Rotation()});
    while (!Done() && Frame < 3000)
    {
        Step();
        frames.push_back({Unit.Position(), Unit.Rotation()});
    }
    ASSERT_TRUE(Done());

    // Where a position lies along the stretch from corner k - 1 to corner k: in (0, 1] when on it.
    const auto along = [&corners](std::size_t k, Vector3 p) -> std::optional<float>
    {
        const Vector3 a = corners[k - 1];
        const Vector3 d = corners[k] - a;
        const float t = (d.x * (p.x - a.x) + d.z * (p.z - a.z)) / (d.x * d.x + d.z * d.z);
        const float aside = std::fabs(d.x * (p.z - a.z) - d.z * (p.x - a.x)) / std::sqrt(d.x * d.x + d.z * d.z);
        if (aside > 1e-3f || t <= 0.0f || t > 1.0f + 1e-6f)
            return std::nullopt;
        return t;
    };

    // Every frame of the walk is on the stretch to the next corner, the stretches in order.
    std::vector<int> departures;
    std::size_t k = 1;
    for (int f = 1; f < static_cast<int>(frames.size()); ++f)
    {
        if (k + 1 < corners.size() && along(k + 1, frames[f].Position))
        {
            ++k;
            departures.push_back(f);
        }
        else if (departures.empty())
            departures.push_back(f);
        ASSERT_TRUE(along(k, frames[f].Position)) << "frame " << f << " is off the stretch to corner " << k;
    }
    ASSERT_EQ(departures.size(), 3u);

    // Each stretch begins with a turn towards its corner, which takes 0.3 s.
    for (std::size_t s = 0; s < departures.size(); ++s)
    {
        const int d = departures[s];
        const float heading = Heading(corners[s], corners[s + 1]);
        const int next = s + 1 < departures.size() ? departures[s + 1] : static_cast<int>(frames.size());
        ASSERT_GT(next, d + TURN_FRAMES) << "stretch " << s + 1 << " outlasts its turn";
        EXPECT_GT(Off(frames[d - 1].Rotation, heading), 1.0f) << "stretch " << s + 1 << " asks for a new heading";
        EXPECT_GT(Off(frames[d + TURN_FRAMES / 3].Rotation, heading), 1.0f) << "stretch " << s + 1;
        EXPECT_LT(Off(frames[d + TURN_FRAMES].Rotation, heading), 0.5f) << "stretch " << s + 1;
    }

    // At the last corner the unit turns to the target's facing, which ends the walk 0.3 s later.
    int arrival = 0;
    while (arrival < static_cast<int>(frames.size()) &&
           !(frames[arrival].Position.x == corners.back().x && frames[arrival].Position.z == corners.back().z))
        ++arrival;
    EXPECT_EQ(Frame, arrival + TURN_FRAMES);
    EXPECT_LT(Off(Unit.Rotation(), 90.0f), 0.5f);
}

TEST_F(Walk, AUnitAtItsTargetStillTurnsToItsFacing)
{
    MakeFloor({});
    Place({2, 0, 3}, {2, 0, 3}, -90.0f);
    const Vector3 start = Unit.Position();

    StartWalk([] { return 4.0f; });
    const int started = Frame;
    // The move is over in the first frame; the turn has begun.
    EXPECT_EQ(Unit.Position(), start);
    EXPECT_GT(Off(Unit.Rotation(), -90.0f), 1.0f);
    EXPECT_LT(Off(Unit.Rotation(), -90.0f), 90.0f);

    EXPECT_EQ(StepUntilDone(), started + TURN_FRAMES);
    EXPECT_EQ(Unit.Position(), start);
    EXPECT_LT(Off(Unit.Rotation(), -90.0f), 0.5f);
}

TEST_F(Walk, ASpeedChangeMidWalkAppliesToTheRestOfIt)
{
    struct Case
    {
        float Before;
        float After;
    };
    const std::vector<Case> cases = {{2.0f, 4.0f}, {2.0f, 2.0f}, {4.0f, 1.0f}};
    const float length = 16.0f;
    const double changeAt = 1.0; // seconds into the walk
    for (const Case& c : cases)
    {
        MakeFloor({});
        Place({0, 0, -8}, {0, 0, 8}, 0.0f);
        Unit.SetRotation(Quaternion::Identity());
        float speed = c.Before;
        StartWalk([&speed] { return speed; });
        // The walk's first step is taken in the frame it starts.
        const int started = Frame - 1;
        while (Frame < started + static_cast<int>(changeAt / FRAME))
            Step();
        speed = c.After;
        const double before = (Frame - started) * FRAME;
        while (!AtXZ(Unit, {0, 0, 8}) && Frame < started + 3000)
            Step();

        // The rest of the way at the new speed; arriving snaps the last tenth of a unit.
        const double expected = before + (length - c.Before * before) / c.After;
        const double walked = (Frame - started) * FRAME;
        EXPECT_NEAR(walked, expected, 0.1 / c.After + FRAME) << c.Before << " then " << c.After;
    }
}

TEST(PathUtils, TurnsOnlyOnTheFloorPlaneAndNotAtAll)
{
    ComponentRegistry registry;
    GameHost host({.AssetsFolder = "."}, registry);
    Scene& scene = host.Scenes().CreateScene("Turns");
    const NavMesh mesh = NavMesh::Build(NavMesh::Rectangle(-5, -5, 5, 5), {}, {});
    PathUtils paths(mesh, host.Tweens(), host.GetRuntime().GetClock());
    Transform& unit = scene.CreateGameObject("Unit").GetTransform();

    struct Case
    {
        const char* What;
        Vector3 Point;
        std::optional<float> Heading; // none: no turn at all
    };
    const std::vector<Case> cases = {
        {"ahead and up", {0, 5, 3}, 0.0f},
        {"to the right and below", {2, -3, 0}, 90.0f},
        {"behind", {0, 0, -1}, 180.0f},
        {"straight above", {0, 4, 0}, std::nullopt},
        {"where it stands", {0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        unit.SetPosition(Vector3::Zero());
        unit.SetRotation(Quaternion::Euler(0, 45, 0));
        paths.RotateTo(unit, c.Point, 0.3f);
        EXPECT_EQ(host.Tweens().IsTweening(&unit), c.Heading.has_value()) << c.What;
        for (int i = 0; i < TURN_FRAMES + 1; ++i)
            host.Step(FRAME);
        const float heading = c.Heading.value_or(45.0f);
        EXPECT_LT(Off(unit.Rotation(), heading), 0.5f) << c.What;
    }
}
