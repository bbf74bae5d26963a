#pragma once

#include <benchmark/benchmark.h>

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
