/*
 * Holds the state of the rating prompt as one decimal number in the preferences, where two fixed
 * values and a clock moment share the same slot. ShouldShow interprets what Read parses, and Rate
 * overwrites it.
 */
#include "Core/Level/RateUsStatus.h"

#include "Engine/DateTime.h"
#include "Engine/IWallClock.h"
#include "Engine/PlayerPrefs.h"

#include <charconv>
#include <string>

namespace Core::Level
{
std::int64_t RateUsStatus::Read() const
{
    const std::string text = _prefs.GetString(std::string(STATUS_ID));
    if (text.empty())
        return NOT_ANSWERED;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12x" stops short of the end and an overflowing number reports an
    // error, so both count as RATED.
    if (error != std::errc() || end != text.data() + text.size())
        return RATED;
    return value;
}

bool RateUsStatus::ShouldShow(std::int32_t currentLevelIndex) const
{
    if (currentLevelIndex == 0)
        return false;
    const std::int64_t status = Read();
    if (status == NOT_ANSWERED)
        return true;
    if (status == RATED)
        return false;
    // The comparison is strict, so at the exact stored tick the prompt still waits.
    return status < _clock.Now();
}

void RateUsStatus::Rate(bool excellent)
{
    const std::int64_t status =
        excellent ? RATED : _clock.Now() + DAYS_AFTER_DISMISSAL * Engine::DateTime::TICKS_PER_DAY;
    _prefs.SetString(std::string(STATUS_ID), std::to_string(status));
    _prefs.Save();
}
} // namespace Core::Level
