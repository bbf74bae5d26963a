#include "Engine/ComponentRegistry.h"
#include "Engine/GameHost.h"
#include "Engine/NavMesh.h"
#include "Engine/Random.h"
#include "Engine/TaskOwner.h"
#include "Engine/Wait.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace
{
constexpr double FRAME = 1.0 / 60.0;

// A walker as the shop's units walk: along the corners of a navigation path, a step per frame at
// its speed, turning towards each corner with a rotation tween, then a new goal.
Task<> Walk(Transform& body, const NavMesh& mesh, TweenManager& tweens, Random& random)
{
    while (true)
    {
        const Vector3 goal{random.Range(-9.0f, 9.0f), 0.0f, random.Range(-14.0f, 14.0f)};
        for (const Vector3 corner : mesh.CalculatePath(body.Position(), goal))
        {
            const Vector3 direction{corner.x - body.Position().x, 0.0f, corner.z - body.Position().z};
            if (direction.SqrMagnitude() > 1e-10f)
                tweens.Rotate(body, Quaternion::LookRotation(direction), 0.3f);
            while (true)
            {
                const Vector3 here = body.Position();
                const Vector3 target{corner.x, here.y, corner.z};
                if ((target - here).SqrMagnitude() < 0.01f)
                {
                    body.SetPosition(target);
                    break;
                }
                body.SetPosition(Vector3::MoveTowards(here, target, 4.0f * static_cast<float>(FRAME)));
                co_await NextFrame();
            }
        }
        co_await NextFrame();
    }
}

Task<> WaitLoop(int variant)
{
    while (true)
    {
        if (variant % 2 == 0)
            co_await Delay(0.1 * (1 + variant % 5));
        else
            co_await NextFrame();
    }
}

// A tween that starts again whenever it ends, as labels and banners keep some running.
void Pulse(TweenManager& tweens, Transform& target)
{
    tweens.Scale(target, target.LocalScale().x > 1.0f ? 1.0f : 1.2f, 0.5f)
        .OnComplete([&tweens, &target] { Pulse(tweens, target); });
}

struct GameWorld
{
    ComponentRegistry registry;
    GameHost host{{.AssetsFolder = "."}, registry};
    NavMesh mesh = NavMesh::Build(NavMesh::Rectangle(-10, -15, 10, 15),
                                  {{{0, 0.5f, 0}, {4, 1, 1}, {}},
                                   {{-5, 0.5f, 6}, {1, 1, 4}, {}},
                                   {{5, 0.5f, -6}, {2, 1, 2}, Quaternion::Euler(0, 30, 0)}},
                                  {});
    Random random{7};
    TaskOwner owner{host.GetRuntime().Scheduler()};

    GameWorld(int walkers, int routines, int tweens)
    {
        Scene& scene = host.Scenes().CreateScene("Bench");
        for (int i = 0; i < walkers; ++i)
        {
            GameObject& body = scene.CreateGameObject("Walker");
            body.GetTransform().SetPosition({random.Range(-9.0f, 9.0f), 0.0f, random.Range(-14.0f, 14.0f)});
            owner.Start(Walk(body.GetTransform(), mesh, host.Tweens(), random));
        }
        for (int i = 0; i < routines; ++i)
            owner.Start(WaitLoop(i));
        for (int i = 0; i < tweens; ++i)
            Pulse(host.Tweens(), scene.CreateGameObject("Label").GetTransform());
        for (int i = 0; i < 120; ++i)
            host.Step(FRAME);
    }
};
} // namespace

// The frame of a busy shop: walkers on the navigation mesh, routines waiting, tweens running, all
// through the same host the window steps.
static void BM_GameFrame_WalkersRoutinesTweens(benchmark::State& state)
{
    GameWorld world(50, 100, 50);
    for (auto _ : state)
        world.host.Step(FRAME);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrame_WalkersRoutinesTweens);
