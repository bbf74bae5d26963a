#pragma once

#include <cstdint>

namespace Data
{
// The multipliers that upgrades, equipment and boosts change.
enum class StatType : std::int32_t
{
    Income = 0,
    ProduceTime = 1,
    Speed = 2,
    InstantProduce = 3,
    PerfectProduce = 4,
};
} // namespace Data
