/*
 * Moves the clock by seconds, rounded to the nearest tick; negative seconds move it back.
 */
#include "Engine/ManualWallClock.h"

#include "Engine/DateTime.h"

#include <cmath>

namespace Engine
{
void ManualWallClock::AdvanceSeconds(double seconds)
{
    _now += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(DateTime::TICKS_PER_SECOND)));
}
} // namespace Engine
