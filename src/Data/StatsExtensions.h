#pragma once

#include "Data/StatType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Data
{
// Texts of stats for the equipment screens.
class StatsExtensions
{
public:
    // "+25% All Profit" for (Income, 1.25): the multiplier's percentage, rounded half to even;
    // a kind outside the list gives "".
    static std::string ToText(StatType stat, float value);
    // The kind's name as designer files write it ("Speed"); a value outside the kinds gives its digits.
    static std::string ToName(StatType stat);
    // The kind with exactly that name, if any.
    static std::optional<StatType> FromName(std::string_view name);
};
} // namespace Data
