#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

// What a money loop did, so that the exact and the raw loop can be checked against each other.
struct MoneyWorkload
{
    int Purchases = 0;
    std::size_t TextBytes = 0;

    // Reports the time per step and the purchases made.
    void Report(benchmark::State& state, int steps) const
    {
        state.counters["per_step"] =
            benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["purchases"] = Purchases;
    }
};

// Times an exact loop and the raw loop alternately, each iteration running both, and reports the
// fastest step of each and their ratio: on a shared machine both then meet the same neighbours,
// which a comparison of two separate benchmarks cannot promise.
template <typename Exact, typename Raw>
void RunSideBySide(benchmark::State& state, int steps, const Exact& exact, const Raw& raw)
{
    double exactBest = 1e300;
    double rawBest = 1e300;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(exact());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(raw());
        const auto t2 = std::chrono::steady_clock::now();
        exactBest = std::min(exactBest, std::chrono::duration<double, std::nano>(t1 - t0).count() / steps);
        rawBest = std::min(rawBest, std::chrono::duration<double, std::nano>(t2 - t1).count() / steps);
    }
    state.counters["exact_ns"] = exactBest;
    state.counters["raw_ns"] = rawBest;
    state.counters["ratio"] = exactBest / rawBest;
}
