#include "Engine/BoxCollider.h"
#include "Engine/NavMesh.h"
#include "Engine/Physics.h"
#include "Engine/Scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// A shop-sized floor with a counter, a shelf and a turned machine in the way.
std::vector<NavMesh::Obstacle> ShopObstacles()
{
    return {
        {{0, 1, 0}, {10, 2, 1}, {}},
        {{-6, 1, 8}, {3, 2, 2}, {}},
        {{5, 1, -7}, {2, 2, 4}, Quaternion::Euler(0, 30, 0)},
    };
}

NavMesh::Settings Agent()
{
    NavMesh::Settings settings;
    settings.AgentRadius = 0.5f;
    return settings;
}

void BM_NavMeshBuild(benchmark::State& state)
{
    const std::vector<Vector3> floor = NavMesh::Rectangle(-10, -15, 10, 15);
    const std::vector<NavMesh::Obstacle> obstacles = ShopObstacles();
    for (auto _ : state)
    {
        NavMesh mesh = NavMesh::Build(floor, obstacles, Agent());
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavMeshPath(benchmark::State& state)
{
    const NavMesh mesh = NavMesh::Build(NavMesh::Rectangle(-10, -15, 10, 15), ShopObstacles(), Agent());
    // Walks that each have to turn around at least one obstacle.
    const std::pair<Vector3, Vector3> walks[] = {
        {{0, 0, -5}, {0, 0, 5}},
        {{-8, 0, 12}, {8, 0, -12}},
        {{6, 0, -12}, {-7, 0, 6}},
        {{-9, 0, -14}, {9, 0, 14}},
    };
    std::size_t i = 0;
    for (auto _ : state)
    {
        const auto& [from, to] = walks[i++ % std::size(walks)];
        benchmark::DoNotOptimize(mesh.CalculatePath(from, to));
    }
}
BENCHMARK(BM_NavMeshPath)->Unit(benchmark::kMicrosecond);

void BM_Raycast100Colliders(benchmark::State& state)
{
    // A 10 x 10 grid of boxes under small groups, every third one on the clickable layer, cast
    // from above at a clickable box in the middle the way a tap is.
    Scene scene("Shop");
    for (int group = 0; group < 10; ++group)
    {
        GameObject& row = scene.CreateGameObject("Row" + std::to_string(group));
        for (int i = 0; i < 10; ++i)
        {
            GameObject& object = row.CreateChild("Box" + std::to_string(i));
            object.GetTransform().SetPosition(
                {static_cast<float>(i * 2 - 9), 0.5f, static_cast<float>(group * 3 - 14)});
            object.SetLayer((group * 10 + i) % 3 == 0 ? 3 : 0);
            object.AddComponent<BoxCollider>();
        }
    }
    Physics physics({&scene});
    const LayerMask clickable = LayerMask::GetMask({"Clickable"});
    // Slanted like a tilted camera's view, onto the top of the clickable box at (1, -2).
    const Ray tap({1, 20, -5.8f}, Vector3{0, -1, 0.2f});
    if (!physics.Raycast(tap, 200, clickable))
        state.SkipWithError("the tap misses every box");
    for (auto _ : state)
        benchmark::DoNotOptimize(physics.Raycast(tap, 200, clickable));
}
BENCHMARK(BM_Raycast100Colliders)->Unit(benchmark::kMicrosecond);
} // namespace
