/*
 * Converts the system clock's UTC time to local time in ticks of 100 nanoseconds.
 */
#include "Engine/SystemWallClock.h"

#include "Engine/DateTime.h"

#include <chrono>
#include <ctime>

namespace Engine
{
namespace
{
// 1970-01-01 00:00:00 in ticks.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
} // namespace

std::int64_t SystemWallClock::Now() const
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // One second is 1,000,000,000 ns / 100 = 10,000,000 ticks. tm_gmtoff is in seconds east of
    // UTC, negative to the west.
    return UNIX_EPOCH_TICKS + sinceEpoch / 100 +
           static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TICKS_PER_SECOND;
}
} // namespace Engine
