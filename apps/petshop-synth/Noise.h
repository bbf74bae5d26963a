#pragma once

#include <cstdint>

namespace Synth
{
// White noise from a seeded xorshift generator: the same seed gives the same noise everywhere.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : _state(seed == 0 ? 1 : seed) {}

    // Uniform in -1..1.
    double Next();

private:
    std::uint32_t _state;
};
} // namespace Synth
