/*
 * Turns stat kinds into names and back through one shared table, and a multiplier into a sentence
 * for the player. The sentences come from a separate switch, so a new kind needs both a table row
 * and a case there.
 */
#include "Data/StatsExtensions.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <utility>

namespace Data
{
namespace
{
constexpr std::array<std::pair<StatType, std::string_view>, 5> NAMES{{{StatType::Income, "Income"},
                                                                      {StatType::ProduceTime, "ProduceTime"},
                                                                      {StatType::Speed, "Speed"},
                                                                      {StatType::InstantProduce, "InstantProduce"},
                                                                      {StatType::PerfectProduce, "PerfectProduce"}}};
} // namespace

std::string StatsExtensions::ToName(StatType stat)
{
    for (const auto& [type, name] : NAMES)
        if (type == stat)
            return std::string(name);
    // These digits do not convert back: FromName matches table names only, so kind 7 becomes "7"
    // and then nullopt.
    return std::to_string(static_cast<int>(stat));
}

std::optional<StatType> StatsExtensions::FromName(std::string_view name)
{
    for (const auto& [type, typeName] : NAMES)
        if (typeName == name)
            return type;
    return std::nullopt;
}

std::string StatsExtensions::ToText(StatType stat, float value)
{
    // Single precision throughout, so 1.1 gives 10 and not 10.000002 rounded some other way;
    // adding 0 turns a rounded -0 into 0.
    const float percent = std::nearbyint((value - 1.0f) * 100.0f) + 0.0f;
    // The value is already whole, so the format only drops the decimals: 1.25 gives 0.25, then 25,
    // then "25".
    const std::string number = fmt::format("{:.0f}", percent);
    switch (stat)
    {
    case StatType::Income:
        return "+" + number + "% All Profit";
    case StatType::ProduceTime:
        return "Pets are made +" + number + "% faster";
    case StatType::Speed:
        return "Walk +" + number + "% faster";
    case StatType::InstantProduce:
        return "+" + number + "% chance to make pet instantly";
    case StatType::PerfectProduce:
        return "+" + number + "% chance to make perfect pet";
    }
    // Reached only by numbers outside the enum, since each listed kind returns above.
    return "";
}
} // namespace Data
