/*
 * Converts calendar dates to tick counts and back and expects both directions to agree. Fixed
 * instants with known counts pin the scale, then a walk over 800 years compares FromTicks with a
 * calendar advanced by hand. The rest covers the limits: a field out of range makes IsValid false
 * and ToTicks throw, and a count below 0 or above MAX_TICKS makes FromTicks throw.
 */
#include "Engine/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::DateTime;

TEST(DateTime, KnownInstantsHaveTheirTicks)
{
    struct Case
    {
        DateTime date;
        std::int64_t ticks;
    };
    const std::int64_t Y2000 = 630'822'816'000'000'000; // 2000-01-01, 730,119 days after 0001-01-01
    // The pairs run from tick 0 at the start of year 1 to MAX_TICKS at the end of year 9999. A
    // second holds 10,000,000 ticks, so the highest subsecond value is 9'999'999.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 1, 1, 0, 0, 0, 1}, 1},
        {{1, 1, 2, 0, 0, 0, 0}, DateTime::TICKS_PER_DAY},
        {{1970, 1, 1, 0, 0, 0, 0}, 621'355'968'000'000'000},
        {{2000, 1, 1, 0, 0, 0, 0}, Y2000},
        // 31 days of January and 28 of February come before the leap day.
        {{2000, 2, 29, 14, 5, 9, 0},
         Y2000 + 59 * DateTime::TICKS_PER_DAY + 14 * DateTime::TICKS_PER_HOUR + 5 * DateTime::TICKS_PER_MINUTE +
             9 * DateTime::TICKS_PER_SECOND},
        {{2001, 1, 1, 0, 0, 0, 0}, Y2000 + 366 * DateTime::TICKS_PER_DAY},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, DateTime::MAX_TICKS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.date.Year << "-" << c.date.Month << "-" << c.date.Day);
        EXPECT_EQ(c.date.ToTicks(), c.ticks);
        EXPECT_EQ(DateTime::FromTicks(c.ticks), c.date);
    }
}

TEST(DateTime, EveryDayOfEightCenturiesFollowsTheCalendar)
{
    // 1600 to 2400 holds every kind of year: leap, common, century common (1700) and century leap (2000).
    DateTime expected{1600, 1, 1, 12, 0, 0, 0};
    std::int64_t ticks = expected.ToTicks();
    int leapDays = 0;
    while (expected.Year < 2400)
    {
        // ASSERT stops the walk at the first wrong day; with EXPECT one slip could be reported
        // again for many of the 292,194 days.
        ASSERT_EQ(DateTime::FromTicks(ticks), expected)
            << expected.Year << "-" << expected.Month << "-" << expected.Day;
        leapDays += expected.Month == 2 && expected.Day == 29 ? 1 : 0;
        ticks += DateTime::TICKS_PER_DAY;
        // The length is asked for the month just walked, before Month moves on: January 31 becomes
        // 32, which exceeds 31, so the date turns into February 1.
        if (++expected.Day > DateTime::DaysInMonth(expected.Year, expected.Month))
        {
            expected.Day = 1;
            if (++expected.Month > 12)
            {
                expected.Month = 1;
                ++expected.Year;
            }
        }
    }
    // The years 1600 to 2396 hold 200 multiples of four; less six common centuries that leaves
    // 194.
    EXPECT_EQ(leapDays, 800 / 4 - 6); // no leap day in 1700, 1800, 1900, 2100, 2200, 2300
}

TEST(DateTime, RefusesWhatIsNotADateOrInRange)
{
    // A single field is wrong in each row, so no other check can hide a missing one.
    const DateTime invalid[] = {
        {2023, 2, 29, 0, 0, 0, 0},
        {1900, 2, 29, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, -1},
        {0, 12, 31, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},
        {2024, 1, 1, 0, 0, 0, static_cast<std::int32_t>(DateTime::TICKS_PER_SECOND)},
    };
    for (const auto& d : invalid)
    {
        SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day << " " << d.Hour << ":" << d.Minute
                                        << ":" << d.Second << "." << d.SubsecondTicks);
        EXPECT_FALSE(d.IsValid());
        EXPECT_THROW((void)d.ToTicks(), std::out_of_range);
    }
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MAX_TICKS + 1), std::out_of_range);
}

TEST(DateTime, TwelveHourClock)
{
    // Midnight and noon both read 12; from 13 on the value is the hour less 12, so 23 gives 11.
    const int hours[][2] = {{0, 12}, {1, 1}, {11, 11}, {12, 12}, {13, 1}, {14, 2}, {23, 11}};
    for (const auto& h : hours)
    {
        DateTime d;
        d.Hour = h[0];
        EXPECT_EQ(d.Hour12(), h[1]) << "hour " << h[0];
    }
}
