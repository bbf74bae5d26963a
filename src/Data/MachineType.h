#pragma once

#include <cstdint>

namespace Data
{
// The pet kinds, one per machine of a level.
enum class MachineType : std::int32_t
{
    Cat = 0,
    Dog = 1,
    Goldfish = 2,
    Wolf = 3,
    Fox = 4,
    Racoon = 5,
    Zebra = 6,
    Hippo = 7,
    Elephant = 8,
    Rhino = 9,
};
} // namespace Data
