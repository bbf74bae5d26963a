/*
 * Runs tables of durations through the text conversions for float seconds, integer ticks and hours
 * with minutes, and checks which durations throw instead.
 */
#include "Utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using Utils::TimeUtils;

TEST(TimeUtils, ClockTextIsATimeOfDayOnATwelveHourClock)
{
    // Fractions are cut, not rounded. The hour part depends on the hour of the day: 46800 s is 13
    // h and reads 01, while 86400 s wraps to hour 0 and drops it.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.0f, "00:00"},        {59.9f, "00:59"},      {245.0f, "04:05"},
        {3599.99f, "59:59"},    {3600.0f, "01:00:00"}, {43200.0f, "12:00:00"},
        {46800.0f, "01:00:00"}, {86400.0f, "00:00"},   {90061.0f, "01:01:01"},
    };
    for (const auto& [secs, text] : cases)
        EXPECT_EQ(TimeUtils::ToString(secs), text) << secs;
    // The integer overload counts 10,000,000 to the second, so 12,345,678 is 1.23 s and reads
    // 00:01.
    EXPECT_EQ(TimeUtils::ToString(std::int64_t{36'000'000'000}), "01:00:00");
    EXPECT_EQ(TimeUtils::ToString(std::int64_t{12'345'678}), "00:01");
}

TEST(TimeUtils, ClockTextRejectsDurationsItCannotShow)
{
    // NaN fails every ordered comparison, so a bare check for negative values would let it
    // through.
    for (float secs :
         {-1.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f})
        EXPECT_THROW(TimeUtils::ToString(secs), std::out_of_range) << secs;
    EXPECT_THROW(TimeUtils::ToString(std::int64_t{-1}), std::out_of_range);
}

TEST(TimeUtils, HoursAndMinutesTextLeavesOutWhatIsZero)
{
    // Minutes keep their leading space without an hour, and hours do not wrap at 24.
    const std::vector<std::pair<std::int32_t, const char*>> cases = {
        {0, ""},      {59, ""},        {60, " 1m"},     {300, " 5m"},   {3599, " 59m"},
        {3600, "1h"}, {3660, "1h 1m"}, {7325, "2h 2m"}, {86400, "24h"},
    };
    for (const auto& [secs, text] : cases)
        EXPECT_EQ(TimeUtils::ToStringHM(secs), text) << secs;
}
