#pragma once

#include "Data/Equip.h"
#include "Data/RaritySetting.h"
#include "Engine/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Random;
} // namespace Engine

namespace Data
{
// The equipment catalogue of the whole game and what each rarity gives. The designer file:
// {"raritySettings": [{"rarity": "Common", "value": 1.1, "color": "#9AA5B1"}, ...],
//  "equips": [{"name": "Winter Hat", "model": "equip/WinterHat", "icon": "icons/equip/winter-hat",
//              "type": "Hat", "rarity": "Common", "additionalStats": [{"statType": "Speed", "value": 1.1}]}, ...]}
class EquipData
{
public:
    // The designer file, relative to the assets folder.
    static constexpr std::string_view FILE = "equipment.json";
    // The two items the tutorial's loot box gives.
    static constexpr std::string_view TUTORIAL_HAT = "Winter Hat";
    static constexpr std::string_view TUTORIAL_HAND = "Bone";

    EquipData() = default;
    EquipData(std::vector<RaritySetting> raritySettings, std::vector<Equip> equips);

    // Reads FILE from the assets folder. Throws DataError naming the file, the JSON path and what
    // was expected: unknown keys, slots, rarities or stats, a name twice, factors of 0 or less, a
    // rarity without its row or without an item, a slot without an item.
    static EquipData Load(const std::filesystem::path& assetsFolder);
    // The same for a document already read; file names it in errors.
    static EquipData Parse(const nlohmann::json& document, const std::string& file);

    const std::vector<Equip>& Equips() const { return _equips; }
    const std::vector<RaritySetting>& RaritySettings() const { return _raritySettings; }
    // A new copy of the first item of that name, without a Guid; none for a name the catalogue lacks.
    std::optional<Equip> Get(std::string_view name) const;
    // The machines' income factor of items of that rarity; throws std::out_of_range without its row.
    float GetIncomeStat(EquipRarity rarity) const;
    Engine::Color GetRarityColor(EquipRarity rarity) const;
    // A new copy of an item of that rarity, uniformly among those whose name no item of except has,
    // or among all of that rarity when except has them all. Throws std::out_of_range when the
    // catalogue has none of that rarity.
    Equip GetRandomEquip(EquipRarity rarity, const std::vector<Equip>& except, Engine::Random& random) const;

private:
    const RaritySetting& SettingOf(EquipRarity rarity) const;

    std::vector<RaritySetting> _raritySettings;
    std::vector<Equip> _equips;
};
} // namespace Data
