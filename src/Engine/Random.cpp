#include "Engine/Random.h"

namespace Engine
{
float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets both 0 and 1 come up.
    const std::uint32_t bits = static_cast<std::uint32_t>(_engine()) >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16'777'215.0);
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Reject the few lowest draws that would make some results more likely than others.
    const std::uint64_t limit = (std::uint64_t{1} << 32) % span;
    std::uint64_t draw = 0;
    do
        draw = static_cast<std::uint32_t>(_engine());
    while (draw < limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max)
{
    const float value = min + Value() * (max - min);
    // Rounding may step a hair past the far end; the range promises both ends included.
    if (min <= max)
        return value < min ? min : (value > max ? max : value);
    return value < max ? max : (value > min ? min : value);
}

Random& Random::Shared()
{
    static Random shared;
    return shared;
}
} // namespace Engine
