#pragma once

namespace Engine
{
// Where a finger is in its life; the numbers are the ones phone platforms use.
enum class TouchPhase
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4
};
} // namespace Engine
