#pragma once

#include <cstdint>

namespace Core::Level
{
// Where the machine panel opens beside its machine.
enum class MachineUIPosition : std::int32_t
{
    Left = 0,
    Center = 1,
    Right = 2,
};
} // namespace Core::Level
