#pragma once

#include <cstdint>

namespace Engine
{
// A local calendar date and time of day (proleptic Gregorian, years 1 to 9999), convertible to and
// from the wall clock's ticks: 100-ns steps since 0001-01-01 00:00:00.
struct DateTime
{
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    int Year = 1;
    int Month = 1; // 1..12
    int Day = 1;   // 1..days in the month
    int Hour = 0;  // 0..23
    int Minute = 0;
    int Second = 0;
    std::int32_t SubsecondTicks = 0; // 0..9,999,999

    // Throws std::out_of_range outside [0, MAX_TICKS].
    static DateTime FromTicks(std::int64_t ticks);
    // Throws std::out_of_range when a field is outside its range (30 February, hour 24...).
    std::int64_t ToTicks() const;

    bool IsValid() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // The hour on a twelve-hour clock, 1..12 (12 for midnight and noon), as log names show it.
    int Hour12() const { return Hour % 12 == 0 ? 12 : Hour % 12; }

    bool operator==(const DateTime&) const = default;
};
} // namespace Engine
