#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Sim
{
// Where a headless run's wall clock starts. Every run starts at the same fixed moment, so saved
// times follow from the seed; a run asked to come back after an absence starts that many seconds
// after the moment the data folder's save was written, so the offline income is paid as a player
// coming back would get it.
class SimWallClock
{
public:
    // Noon of 2026-01-01, local time.
    static std::int64_t FixedStart();
    // With awaySeconds: the save's "Time" plus the absence (the fixed start plus it when there is
    // no readable save); without: the fixed start.
    static std::int64_t Start(const std::filesystem::path& dataFolder, std::optional<double> awaySeconds);
};
} // namespace Sim
