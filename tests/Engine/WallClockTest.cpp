#include "Engine/DateTime.h"
#include "Engine/ManualWallClock.h"
#include "Engine/SystemWallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace Engine;

TEST(ManualWallClock, MovesOnlyWhenTold)
{
    ManualWallClock clock(DateTime{2026, 12, 20, 14, 5, 9, 0}.ToTicks());
    const std::int64_t start = clock.Now();
    EXPECT_EQ(clock.Now(), start);
    clock.AdvanceSeconds(1.5);
    EXPECT_EQ(clock.Now() - start, 15'000'000);
    clock.Advance(-5'000'000);
    EXPECT_EQ(clock.Now() - start, 10'000'000);
    clock.Set(0);
    EXPECT_EQ(clock.Now(), 0);
}

namespace
{
// Sets the time zone for one test and puts the previous one back.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

std::int64_t UtcTicks(std::time_t t)
{
    std::tm utc{};
    gmtime_r(&t, &utc);
    return DateTime{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, 0}.ToTicks();
}
} // namespace

TEST(SystemWallClock, IsLocalTimeWithTheZonesOffset)
{
    // POSIX zone strings need no time zone database; "ABC-05:30" is five and a half hours east of UTC.
    const struct
    {
        const char* zone;
        std::int64_t offsetMinutes;
    } cases[] = {{"UTC0", 0}, {"ABC-05:30", 330}, {"XYZ+08", -480}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        const std::time_t before = std::time(nullptr);
        const std::int64_t now = SystemWallClock().Now();
        const std::time_t after = std::time(nullptr);
        const std::int64_t offset = c.offsetMinutes * DateTime::TICKS_PER_MINUTE;
        EXPECT_GE(now, UtcTicks(before) + offset);
        // time() reads a coarse clock that may lag the precise one by a few milliseconds.
        EXPECT_LT(now, UtcTicks(after) + offset + 2 * DateTime::TICKS_PER_SECOND);
    }
}
