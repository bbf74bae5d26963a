#pragma once

#include "petshop-sim/SimAdsReport.h"
#include "petshop-sim/SimBoostReport.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Sim
{
class ShopStats;

// What a headless run prints: a timeline line per game minute and the summary, as text or as one
// JSON object. Everything but the wall-clock figures follows from the seed.
class SimReport
{
public:
    std::string Level;
    double Minutes = 0.0;
    std::uint32_t Seed = 0;
    // Money as the game shows it ("1.05k"), and every digit of it in plain decimal ("1050").
    std::string Balance;
    std::string Earned;
    std::string TotalIncome;
    std::string BalanceExact;
    std::string EarnedExact;
    std::string TotalIncomeExact;
    std::int64_t CustomersServed = 0;
    std::int64_t PetsSold = 0;
    std::vector<std::int32_t> MachineLevels;
    std::vector<std::int32_t> MachineMaxLevels;
    // Game minutes from the level's start until every machine stood at its maximum.
    std::optional<double> AllMachinesMaxAtMinute;
    std::int64_t Taps = 0;
    std::int64_t Drags = 0;
    std::int64_t ButtonTaps = 0;
    std::int64_t Frames = 0;
    // The loop across levels: store-wide upgrades bought, the game minute of each renovation, the level played
    // last, the unopened loot boxes, the longest wait between purchases after a level's first ten minutes.
    std::int64_t UpgradesBought = 0;
    std::vector<double> RenovatedAtMinutes;
    std::string LevelReached;
    std::int32_t LootBoxes = 0;
    std::optional<double> LongestPurchaseWait;
    // The game minute each tutorial step ended in this run, by step (none: not in this run).
    std::vector<std::optional<double>> TutorialStepAtMinute;
    double WallSeconds = 0.0;
    SimAdsReport Ads;
    SimBoostReport Boosts;

    // Takes the shop's figures at the end of the run.
    void TakeFrom(const ShopStats& stats);
    double FramesPerSecond() const;

    static std::string TimelineLine(int minute, const ShopStats& stats);
    void WriteText(std::ostream& out) const;
    // One line.
    void WriteJson(std::ostream& out) const;

private:
    void WriteLoopText(std::ostream& out) const;
    void WriteLoopJson(nlohmann::ordered_json& json) const;
};
} // namespace Sim
