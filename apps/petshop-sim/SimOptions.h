#pragma once

#include "Ostrakit/AdsOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Sim
{
// The command line of petshop-sim. Parse throws std::invalid_argument with a message fit for the
// user on an unknown option, a missing value or a bad number.
struct SimOptions
{
    static constexpr double DEFAULT_MINUTES = 30.0;
    static constexpr std::uint32_t DEFAULT_SEED = 7;
    // A week of game time is far more than any level needs.
    static constexpr double MAX_MINUTES = 7 * 24 * 60;

    // Scene name or level name; empty: the stored level (the first on a fresh data folder).
    std::string Level;
    double Minutes = DEFAULT_MINUTES;
    std::uint32_t Seed = DEFAULT_SEED;
    std::filesystem::path Assets;
    // Empty: a fresh temporary folder, removed at exit.
    std::filesystem::path DataDir;
    // Seconds of wall time between the data folder's save and this run (offline income); none: the
    // run starts at a fixed moment.
    std::optional<double> AwaySeconds;
    // The local test advertising network and who closes its advertisements.
    Ostrakit::AdsOptions Ads;
    // Renovations to play through (0: stay on the level).
    std::int32_t Levels = 0;
    static constexpr std::int32_t MAX_LEVELS = 100;
    // Where the per-minute timeline goes as CSV; empty: nowhere.
    std::filesystem::path Csv;
    // Play as a new player: tap only what the tutorial's pointer points at while it shows, and with --levels go on
    // until the tutorial has ended too.
    bool NewPlayer = false;
    bool Json = false;
    bool CheckData = false;
    bool Help = false;

    // Options as "--name value" or "--name=value".
    static SimOptions Parse(const std::vector<std::string>& arguments);
    static std::string HelpText();
};
} // namespace Sim
