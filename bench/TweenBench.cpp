#include "Engine/Scene.h"
#include "Engine/TweenManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

// Counts heap allocations so the benchmarks can show that a frame of tweens makes none. GCC takes
// the malloc/free pair below for a mismatch once it inlines the library's own new; it is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace
{
std::size_t g_allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace
{
using namespace Engine;

constexpr int TWEENS = 50;
constexpr float FRAME = 1.0f / 60.0f;

// Fifty objects with a mix of what the game runs at once: walkers turning, punches, fades, moves.
struct Floor
{
    Scene Level{"Bench"};
    std::vector<GameObject*> Objects;
    float Fade = 0.0f;

    Floor()
    {
        for (int i = 0; i < TWEENS; ++i)
            Objects.push_back(&Level.CreateGameObject("Unit"));
    }

    void Start(TweenManager& tweens, int i, float duration)
    {
        Transform& t = Objects[static_cast<std::size_t>(i)]->GetTransform();
        switch (i % 5)
        {
        case 0:
            tweens.Rotate(t, Quaternion::Euler(0.0f, static_cast<float>(i * 37 % 360), 0.0f), duration);
            break;
        case 1:
            tweens.PunchScale(t, {0.05f, 0.05f, 0.05f}, duration, 2, 1.0f);
            break;
        case 2:
            tweens.Float(0.0f, 1.0f, duration, [this](float v) { Fade = v; }).SetEase(Ease::Linear);
            break;
        case 3:
            tweens.Move(t, {static_cast<float>(i), 0.0f, 3.0f}, duration).SetEase(Ease::InOutSine);
            break;
        default:
            tweens.Scale(t, 1.2f, duration).SetEase(Ease::OutBack);
            break;
        }
    }
};

// Tweens long enough never to end: the pure per-frame cost.
void BM_FiftyRunningTweensPerFrame(benchmark::State& state)
{
    Floor floor;
    TweenManager tweens;
    for (int i = 0; i < TWEENS; ++i)
        floor.Start(tweens, i, 1e9f);
    tweens.Update(FRAME, FRAME);
    const std::size_t before = g_allocations;
    for (auto _ : state)
    {
        tweens.Update(FRAME, FRAME);
        benchmark::DoNotOptimize(floor.Fade);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = frames");
}
BENCHMARK(BM_FiftyRunningTweensPerFrame);

// Short tweens, each replaced from its completion, so slots are freed and reused all the time.
void BM_FiftyTweensRestartingEveryTenthOfASecond(benchmark::State& state)
{
    Floor floor;
    TweenManager tweens;
    for (int i = 0; i < TWEENS; ++i)
        floor.Start(tweens, i, 0.1f);
    tweens.Update(FRAME, FRAME);
    const std::size_t before = g_allocations;
    for (auto _ : state)
    {
        tweens.Update(FRAME, FRAME);
        for (int i = static_cast<int>(tweens.ActiveCount()); i < TWEENS; ++i)
            floor.Start(tweens, i, 0.1f);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = frames");
}
BENCHMARK(BM_FiftyTweensRestartingEveryTenthOfASecond);
} // namespace
