#include "Data/StatsExtensions.h"

#include <fmt/format.h>

#include <cmath>

namespace Data
{
std::string StatsExtensions::ToText(StatType stat, float value)
{
    // Single precision throughout, so 1.1 gives 10 and not 10.000002 rounded some other way;
    // adding 0 turns a rounded -0 into 0.
    const float percent = std::nearbyint((value - 1.0f) * 100.0f) + 0.0f;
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
    return "";
}
} // namespace Data
