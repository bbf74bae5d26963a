/*
 * Formats durations with integer arithmetic. The float overload checks its range, drops the
 * fraction and passes ticks to the other overload, which does the clock-face layout; ToStringHM
 * works on its own from whole seconds.
 */
#include "Utils/TimeUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Utils
{
std::string TimeUtils::ToString(float secs)
{
    // Written so that NaN fails too; the bound keeps the tick count inside 64 bits.
    if (!(secs >= 0.0f && secs < 9.2e11f))
        throw std::out_of_range(fmt::format("TimeUtils: {} s is not a duration that a clock can show", secs));
    return ToString(static_cast<std::int64_t>(std::trunc(secs)) * TICKS_PER_SECOND);
}

std::string TimeUtils::ToString(std::int64_t ticks)
{
    if (ticks < 0)
        throw std::out_of_range(fmt::format("TimeUtils: a negative duration ({} ticks)", ticks));
    constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // Taking the remainder first drops whole days: 90,061 s leaves 3,661 s, shown as "01:01:01",
    // and exactly one day shows "00:00".
    const std::int64_t seconds = ticks % TICKS_PER_DAY / TICKS_PER_SECOND;
    const std::int64_t hour = seconds / 3600;
    const std::int64_t minute = seconds / 60 % 60;
    const std::int64_t second = seconds % 60;
    if (hour == 0)
        return fmt::format("{:02}:{:02}", minute, second);
    // Hour 12 has remainder 0 and must read 12, while 13 reads 01. Hour 0 has already returned
    // above.
    const std::int64_t clockHour = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{:02}:{:02}:{:02}", clockHour, minute, second);
}

std::string TimeUtils::ToStringHM(std::int32_t secs)
{
    std::string text;
    if (secs >= 3600)
        text += fmt::format("{}h", secs / 3600);
    // Minutes left after the whole hours: 7,325 s gives 122 - 2 * 60 = 2.
    const std::int32_t minutes = secs / 60 - secs / 3600 * 60;
    if (minutes >= 1)
        text += fmt::format(" {}m", minutes);
    return text;
}
} // namespace Utils
