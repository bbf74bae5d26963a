#pragma once

#include <cstdint>
#include <string>

namespace Utils
{
// Texts of durations: a clock face and hours with minutes.
class TimeUtils
{
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    // "mm:ss", or "hh:mm:ss" on a twelve-hour clock once an hour has passed; whole days are
    // dropped. Whole seconds only; throws std::out_of_range for a negative duration.
    static std::string ToString(float secs);
    // The same from ticks of 100 ns.
    static std::string ToString(std::int64_t ticks);
    // "2h 2m", " 5m", "1h", or "" under a minute.
    static std::string ToStringHM(std::int32_t secs);
};
} // namespace Utils
