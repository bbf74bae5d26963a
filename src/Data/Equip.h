#pragma once

#include "Data/EquipRarity.h"
#include "Data/EquipStat.h"
#include "Data/EquipType.h"

#include <string>
#include <vector>

namespace Data
{
// One item of equipment: a catalogue entry, or an owned copy of one (then with its Guid).
struct Equip
{
    // Unique in the catalogue; the item's key there and in the save.
    std::string Name;
    // The template placed on the cashier when worn.
    std::string Model;
    // The picture on the screens.
    std::string Icon;
    EquipType Type = EquipType::Hat;
    EquipRarity Rarity = EquipRarity::Common;
    // Extra stats for the player's cashier, the same for every copy of the item.
    std::vector<EquipStat> AdditionalStats;
    // The identity of one owned copy; empty in the catalogue.
    std::string Guid;
};
} // namespace Data
