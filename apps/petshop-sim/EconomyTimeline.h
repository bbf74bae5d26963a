#pragma once

#include "petshop-sim/LoopPlay.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Sim
{
class ShopStats;

// The run's economy minute by minute, for plotting (scripts/plot-economy): one row per game minute and one per
// purchase or renovation, written as CSV. Amounts are plain numbers (doubles) so that any tool can read them.
class EconomyTimeline
{
public:
    static constexpr const char* HEADER =
        "minute,level,balance,earned,income,machine_levels,upgrades_bought,customers_served,event";

    // One row per game minute.
    void Sample(double minute, const std::string& level, const ShopStats& stats, const Data::BigDecimal& earned,
                std::int64_t upgradesBought, std::int64_t customersServed);
    // The minutes and the events merged in time order; throws std::runtime_error naming the file when it cannot
    // be written.
    void Write(const std::filesystem::path& file, const std::vector<LoopPlay::Event>& events) const;
    std::string Text(const std::vector<LoopPlay::Event>& events) const;

private:
    struct Row
    {
        double Minute = 0.0;
        std::string Level;
        double Balance = 0.0;
        double Earned = 0.0;
        double Income = 0.0;
        std::string MachineLevels;
        std::int64_t UpgradesBought = 0;
        std::int64_t CustomersServed = 0;
    };
    std::vector<Row> _rows;
};
} // namespace Sim
