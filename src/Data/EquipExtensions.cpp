/*
 * Converts equipment slots and rarities to their written names and back. Both directions search
 * the same table, so a name that is written out also reads back as the same value.
 */
#include "Data/EquipExtensions.h"

#include <array>
#include <utility>

namespace Data
{
namespace
{
constexpr std::array<std::pair<EquipType, std::string_view>, 2> TYPES{
    {{EquipType::Hat, "Hat"}, {EquipType::Hand, "Hand"}}};
constexpr std::array<std::pair<EquipRarity, std::string_view>, 3> RARITIES{
    {{EquipRarity::Common, "Common"}, {EquipRarity::Rare, "Rare"}, {EquipRarity::Epic, "Epic"}}};

// A value without an entry falls through to its number, so 7 gives "7", which ValueOf does not
// read back.
template <typename T, std::size_t N>
std::string NameOf(const std::array<std::pair<T, std::string_view>, N>& names, T value)
{
    for (const auto& [each, name] : names)
        if (each == value)
            return std::string(name);
    return std::to_string(static_cast<int>(value));
}

// The match is exact, case included: "Hat" is found, while "hat" gives nullopt and leaves the
// error to the caller.
template <typename T, std::size_t N>
std::optional<T> ValueOf(const std::array<std::pair<T, std::string_view>, N>& names, std::string_view name)
{
    for (const auto& [each, eachName] : names)
        if (eachName == name)
            return each;
    return std::nullopt;
}
} // namespace

std::string EquipExtensions::ToName(EquipType type) { return NameOf(TYPES, type); }
std::string EquipExtensions::ToName(EquipRarity rarity) { return NameOf(RARITIES, rarity); }
std::optional<EquipType> EquipExtensions::TypeFromName(std::string_view name) { return ValueOf(TYPES, name); }
std::optional<EquipRarity> EquipExtensions::RarityFromName(std::string_view name) { return ValueOf(RARITIES, name); }
} // namespace Data
