#pragma once

namespace UI
{
// Where the machine panel stands relative to its machine.
enum class MachineUIPosition
{
    Left = 0,
    Center = 1,
    Right = 2
};
} // namespace UI
