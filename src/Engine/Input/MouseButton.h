#pragma once

namespace Engine
{
// The mouse buttons the game can read.
enum class MouseButton
{
    Left = 0,
    Right = 1,
    Middle = 2
};
} // namespace Engine
