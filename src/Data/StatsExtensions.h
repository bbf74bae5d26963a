#pragma once

#include "Data/StatType.h"

#include <string>

namespace Data
{
// Texts of stats for the equipment screens.
class StatsExtensions
{
public:
    // "+25% All Profit" for (Income, 1.25): the multiplier's percentage, rounded half to even;
    // a kind outside the list gives "".
    static std::string ToText(StatType stat, float value);
};
} // namespace Data
