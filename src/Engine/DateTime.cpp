/*
 * Converts between calendar fields and a count of ticks since 0001-01-01 00:00. Both directions go
 * through a day number relative to 1970, which the two helpers compute with integer arithmetic
 * alone, and DAYS_TO_1970 shifts it to the tick origin. Input outside years 1 to 9999 is refused
 * before any arithmetic.
 */
#include "Engine/DateTime.h"

#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{
// Days from 0001-01-01 to 1970-01-01; the day arithmetic below counts from 1970 in 400-year eras.
constexpr std::int64_t DAYS_TO_1970 = 719'162;

std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe
    // 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719'468;
    // Division truncates toward zero, so negative values are shifted first to round down; doe then
    // stays within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // The corrections take out the leap days before dividing by 365. For the last day of an era,
    // 146096 - 100 + 4 - 1 is 145999, which gives year 399; dividing 146096 directly would give
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. For doy 306, mp is 1532 / 153 = 10, which maps to month 1, and
    // the day is 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}
} // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw std::out_of_range("DateTime::DaysInMonth: month " + std::to_string(month) + " is outside 1..12");
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

bool DateTime::IsValid() const
{
    // The order matters: DaysInMonth throws for a month outside 1..12, so the month is tested
    // before it is called.
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) &&
           Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 &&
           SubsecondTicks >= 0 && SubsecondTicks < TICKS_PER_SECOND;
}

DateTime DateTime::FromTicks(std::int64_t ticks)
{
    if (ticks < 0 || ticks > MAX_TICKS)
        throw std::out_of_range("DateTime::FromTicks: " + std::to_string(ticks) + " is outside 0.." +
                                std::to_string(MAX_TICKS));
    DateTime result;
    const std::int64_t days = ticks / TICKS_PER_DAY;
    std::int64_t rest = ticks % TICKS_PER_DAY;
    CivilFromDays(days - DAYS_TO_1970, result.Year, result.Month, result.Day);
    result.Hour = static_cast<int>(rest / TICKS_PER_HOUR);
    rest %= TICKS_PER_HOUR;
    result.Minute = static_cast<int>(rest / TICKS_PER_MINUTE);
    rest %= TICKS_PER_MINUTE;
    result.Second = static_cast<int>(rest / TICKS_PER_SECOND);
    result.SubsecondTicks = static_cast<std::int32_t>(rest % TICKS_PER_SECOND);
    return result;
}

std::int64_t DateTime::ToTicks() const
{
    // Without this check the day arithmetic would quietly roll over: 30 February 2023 would come
    // out as 2 March.
    if (!IsValid())
        throw std::out_of_range("DateTime::ToTicks: " + std::to_string(Year) + "-" + std::to_string(Month) + "-" +
                                std::to_string(Day) + " " + std::to_string(Hour) + ":" + std::to_string(Minute) + ":" +
                                std::to_string(Second) + " is not a date and time of years 1 to 9999");
    const std::int64_t days = DaysFromCivil(Year, Month, Day) + DAYS_TO_1970;
    return days * TICKS_PER_DAY + Hour * TICKS_PER_HOUR + Minute * TICKS_PER_MINUTE + Second * TICKS_PER_SECOND +
           SubsecondTicks;
}
} // namespace Engine
