#pragma once

#include <cstdint>

namespace Data
{
// The slot an item of equipment is worn in.
enum class EquipType : std::int32_t
{
    Hat = 0,
    Hand = 1,
};
} // namespace Data
