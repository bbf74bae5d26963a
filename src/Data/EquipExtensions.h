#pragma once

#include "Data/EquipRarity.h"
#include "Data/EquipType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Data
{
// Names of the equipment slots and rarities, as the designer file and the screens write them.
class EquipExtensions
{
public:
    // "Hat", "Hand"; a value outside the slots gives its digits.
    static std::string ToName(EquipType type);
    // "Common", "Rare", "Epic"; a value outside the rarities gives its digits.
    static std::string ToName(EquipRarity rarity);
    static std::optional<EquipType> TypeFromName(std::string_view name);
    static std::optional<EquipRarity> RarityFromName(std::string_view name);
};
} // namespace Data
