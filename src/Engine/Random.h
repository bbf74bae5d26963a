#pragma once

#include <cstdint>
#include <random>

namespace Engine
{
// The engine's uniform random generator. The same seed gives the same draws on every machine and
// standard library: the mapping from the Mersenne Twister's (standard-defined) output to floats
// and ranges is our own.
class Random
{
public:
    static constexpr std::uint32_t DEFAULT_SEED = 5489;

    explicit Random(std::uint32_t seed = DEFAULT_SEED) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }

    // A float in [0, 1], both ends included.
    float Value();
    // An integer in [min, max): the upper bound is excluded; min when max <= min.
    int Range(int min, int max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);

    // The generator game code shares (seeded with DEFAULT_SEED until someone reseeds it).
    static Random& Shared();

private:
    std::mt19937 _engine;
};
} // namespace Engine
