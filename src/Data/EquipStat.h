#pragma once

#include "Data/StatType.h"

namespace Data
{
// An extra stat that a piece of equipment gives the player's cashier.
struct EquipStat
{
    Data::StatType StatType = Data::StatType::Income;
    float Value = 1.0f; // a multiplier: 1.1 is +10 %
};
} // namespace Data
