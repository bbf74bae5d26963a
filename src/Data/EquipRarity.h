#pragma once

#include <cstdint>

namespace Data
{
// How rare an item of equipment is; its rarity sets the income factor it gives.
enum class EquipRarity : std::int32_t
{
    Common = 0,
    Rare = 1,
    Epic = 2,
};
} // namespace Data
