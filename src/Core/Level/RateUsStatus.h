#pragma once

#include <cstdint>
#include <string_view>

namespace Engine
{
class IWallClock;
class PlayerPrefs;
} // namespace Engine

namespace Core::Level
{
// The player's answer to the store-rating prompt, kept in the stored preferences across levels and restarts: never
// answered, answered excellent (never ask again), or a moment before which the prompt waits.
class RateUsStatus
{
public:
    static constexpr std::string_view STATUS_ID = "RateUsStatus";
    static constexpr std::int64_t NOT_ANSWERED = -1;
    static constexpr std::int64_t RATED = 0;
    static constexpr std::int64_t DAYS_AFTER_DISMISSAL = 3;

    RateUsStatus(Engine::PlayerPrefs& prefs, const Engine::IWallClock& clock) : _prefs(prefs), _clock(clock) {}

    // NOT_ANSWERED when absent or empty; RATED for text that is not a number; else the wall-clock ticks to wait for.
    std::int64_t Read() const;
    // Never on the first level; then when never answered or the wait is over.
    bool ShouldShow(std::int32_t currentLevelIndex) const;
    // Excellent: never again; otherwise ask again DAYS_AFTER_DISMISSAL days from now. Written and saved at once.
    void Rate(bool excellent);

private:
    Engine::PlayerPrefs& _prefs;
    const Engine::IWallClock& _clock;
};
} // namespace Core::Level
