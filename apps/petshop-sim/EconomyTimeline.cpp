/*
 * Collects a row of economy figures for each call of Sample and later merges the rows with the
 * play's events into CSV text, which Write puts in a file. The merge is one pass over both lists,
 * so each must already be in ascending time.
 */
#include "petshop-sim/EconomyTimeline.h"

#include "petshop-sim/ShopStats.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Sim
{
namespace
{
// Joined with spaces because a comma would start a new CSV column: levels 3, 1 and 0 become "3 1
// 0".
std::string Levels(const std::vector<std::int32_t>& levels)
{
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        if (i > 0)
            text.push_back(' ');
        text.append(std::to_string(levels[i]));
    }
    return text;
}
} // namespace

void EconomyTimeline::Sample(double minute, const std::string& level, const ShopStats& stats,
                             const Data::BigDecimal& earned, std::int64_t upgradesBought, std::int64_t customersServed)
{
    _rows.push_back(Row{minute, level, stats.Balance().ToDouble(), earned.ToDouble(), stats.TotalIncome().ToDouble(),
                        Levels(stats.MachineLevels()), upgradesBought, customersServed});
}

std::string EconomyTimeline::Text(const std::vector<LoopPlay::Event>& events) const
{
    std::string text = std::string(HEADER) + "\n";
    std::size_t e = 0;
    const Row* last = nullptr;
    // Before the first row there is no earlier minute, so the figures are zeros and the levels
    // empty.
    const auto event = [&](const LoopPlay::Event& ev)
    {
        // An event carries the figures of the minute before it, and its own balance.
        text += fmt::format("{:.4f},{},{:.6g},{:.6g},{:.6g},{},{},{},{}\n", ev.Minute, ev.Level, ev.Balance,
                            last != nullptr ? last->Earned : 0.0, last != nullptr ? last->Income : 0.0,
                            last != nullptr ? last->MachineLevels : "", last != nullptr ? last->UpgradesBought : 0,
                            last != nullptr ? last->CustomersServed : 0, ev.Kind);
    };
    for (const Row& row : _rows)
    {
        // An event at exactly a row's minute goes before that row. With rows at 1 and 2, an event
        // at 1.5 is printed between them with the earnings of row 1.
        for (; e < events.size() && events[e].Minute <= row.Minute; ++e)
            event(events[e]);
        // The closing comma leaves the event column empty, so rows and events have the same nine
        // columns.
        text += fmt::format("{:.4f},{},{:.6g},{:.6g},{:.6g},{},{},{},\n", row.Minute, row.Level, row.Balance,
                            row.Earned, row.Income, row.MachineLevels, row.UpgradesBought, row.CustomersServed);
        last = &row;
    }
    // Events later than the last row would otherwise be lost.
    for (; e < events.size(); ++e)
        event(events[e]);
    return text;
}

void EconomyTimeline::Write(const std::filesystem::path& file, const std::vector<LoopPlay::Event>& events) const
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        out << Text(events);
    // The stream keeps its failed state, so this one test covers both a failed open and a failed
    // write.
    if (!out)
        throw std::runtime_error(
            fmt::format("--csv: '{}' could not be written: {}", file.string(), std::strerror(errno)));
}
} // namespace Sim
