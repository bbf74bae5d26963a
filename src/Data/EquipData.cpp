/*
 * Turns the equipment document into a checked catalogue and answers lookups on it. Load reads the
 * file and hands the document to Parse, which reads each rarity row and item through its own
 * JsonFields, refuses repeats as it goes and checks coverage once both lists are complete. The
 * catalogue is constructed only after those checks, so a bad document yields a DataError and no
 * partly filled object. Lookups work on the two stored lists and hand items out as copies without
 * a Guid.
 */
#include "Data/EquipData.h"

#include "Data/DataError.h"
#include "Data/EquipExtensions.h"
#include "Data/StatsExtensions.h"
#include "Engine/JsonFields.h"
#include "Engine/Random.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Data
{
namespace
{
// Parse demands a row and an item for each value listed here, so a new rarity or slot goes
// unchecked until it is added.
constexpr EquipRarity RARITIES[] = {EquipRarity::Common, EquipRarity::Rare, EquipRarity::Epic};
constexpr EquipType TYPES[] = {EquipType::Hat, EquipType::Hand};

// A factor above 0: a 0 would make income vanish and taking the item off divide by it.
float RequireFactor(Engine::JsonFields& fields, std::string_view key)
{
    const float value = fields.Require<float>(key);
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too. Exactly 1000 passes; infinity fails the second test.
    if (!(value > 0.0f) || value > 1000.0f)
        fields.Fail(key, "expected a factor above 0 and at most 1000 (1.2 is +20 %), got " + std::to_string(value));
    return value;
}

EquipRarity RequireRarity(Engine::JsonFields& fields)
{
    const std::string name = fields.Require<std::string>("rarity");
    const std::optional<EquipRarity> rarity = EquipExtensions::RarityFromName(name);
    // The dereference below relies on Fail throwing, as do the other reads here that use a value
    // straight after a failed check.
    if (!rarity.has_value())
        fields.Fail("rarity", "expected \"Common\", \"Rare\" or \"Epic\", got \"" + name + "\"");
    return *rarity;
}

std::string RequireText(Engine::JsonFields& fields, std::string_view key, const char* what)
{
    std::string text = fields.Require<std::string>(key);
    if (text.empty())
        fields.Fail(key, std::string("expected ") + what + " that is not empty");
    return text;
}

const nlohmann::json& RequireArray(Engine::JsonFields& fields, std::string_view key, const char* what)
{
    const nlohmann::json* value = fields.Raw(key);
    if (value == nullptr || !value->is_array())
        fields.Fail(key, std::string("expected an array of ") + what);
    return *value;
}

RaritySetting ReadRarity(const nlohmann::json& node, const std::string& file, const std::string& path)
{
    Engine::JsonFields fields(node, file, path);
    RaritySetting row;
    row.Rarity = RequireRarity(fields);
    row.Value = RequireFactor(fields, "value");
    row.Color = fields.Require<Engine::Color>("color");
    // Has to follow the last read: a key not asked for by now counts as unknown, so a new field
    // must be read above this call.
    fields.CheckAllRead();
    return row;
}

EquipStat ReadStat(const nlohmann::json& node, const std::string& file, const std::string& path)
{
    Engine::JsonFields fields(node, file, path);
    EquipStat stat;
    const std::string name = fields.Require<std::string>("statType");
    const std::optional<StatType> type = StatsExtensions::FromName(name);
    // Income is the rarity's; the player's cashier holds no income of its own, so it would do nothing.
    if (!type.has_value() || *type == StatType::Income)
        fields.Fail("statType", "expected a cashier's stat (\"Speed\", \"ProduceTime\", \"InstantProduce\" or "
                                "\"PerfectProduce\"), got \"" +
                                    name + "\"");
    // StatType starts out as Income, which the check above refuses, so a stat read from the
    // document holds another type.
    stat.StatType = *type;
    stat.Value = RequireFactor(fields, "value");
    fields.CheckAllRead();
    return stat;
}

// Builds one catalogue item, stopping at the first bad field. Guid is left empty, since it belongs
// to owned copies.
Equip ReadEquip(const nlohmann::json& node, const std::string& file, const std::string& path)
{
    Engine::JsonFields fields(node, file, path);
    Equip equip;
    equip.Name = RequireText(fields, "name", "a name");
    equip.Model = RequireText(fields, "model", "a model template's name");
    equip.Icon = RequireText(fields, "icon", "an icon name");
    const std::string type = fields.Require<std::string>("type");
    const std::optional<EquipType> slot = EquipExtensions::TypeFromName(type);
    if (!slot.has_value())
        fields.Fail("type", "expected \"Hat\" or \"Hand\", got \"" + type + "\"");
    equip.Type = *slot;
    equip.Rarity = RequireRarity(fields);
    // The key may be absent, which leaves the list empty; once present it must be an array. Each
    // stat gets a path ending in its index, so an error points at the one entry.
    if (fields.Has("additionalStats"))
    {
        const nlohmann::json& stats = RequireArray(fields, "additionalStats", "stats");
        for (std::size_t i = 0; i < stats.size(); ++i)
            equip.AdditionalStats.push_back(
                ReadStat(stats[i], file, Engine::JsonFields::Join(fields.KeyPath("additionalStats"), i)));
    }
    fields.CheckAllRead();
    return equip;
}
} // namespace

// Takes the lists as they are. The checks live in Parse, so a catalogue built directly may lack a
// rarity, and lookups for it then throw std::out_of_range.
EquipData::EquipData(std::vector<RaritySetting> raritySettings, std::vector<Equip> equips)
    : _raritySettings(std::move(raritySettings)), _equips(std::move(equips))
{
}

EquipData EquipData::Load(const std::filesystem::path& assetsFolder)
{
    const std::string file = (assetsFolder / FILE).string();
    try
    {
        // Only a failed read reaches the handler below: Parse has already turned its own errors
        // into DataError, which is not a SceneFileError and passes through.
        return Parse(Engine::SceneBuilder::ReadJsonFile(file), file);
    }
    catch (const Engine::SceneFileError& error)
    {
        throw DataError(error.what());
    }
}

EquipData EquipData::Parse(const nlohmann::json& document, const std::string& file)
{
    try
    {
        Engine::JsonFields top(document, file, "");
        const nlohmann::json& rarityRows = RequireArray(top, "raritySettings", "one row per rarity");
        const nlohmann::json& equipRows = RequireArray(top, "equips", "items");
        // Both arrays have been asked for, so a stray top-level key is reported before any row is
        // read.
        top.CheckAllRead();

        std::vector<RaritySetting> rarities;
        for (std::size_t i = 0; i < rarityRows.size(); ++i)
        {
            const std::string path = Engine::JsonFields::Join("/raritySettings", i);
            RaritySetting row = ReadRarity(rarityRows[i], file, path);
            // Compared with the rows accepted so far, so the error points at the second row.
            // SettingOf returns the first match and would silently ignore a repeat.
            if (std::ranges::any_of(rarities, [&](const RaritySetting& r) { return r.Rarity == row.Rarity; }))
                throw Engine::SceneFileError(file, Engine::JsonFields::Join(path, "rarity"),
                                             "the rarity " + EquipExtensions::ToName(row.Rarity) +
                                                 " has a row already");
            rarities.push_back(row);
        }
        std::vector<Equip> equips;
        for (std::size_t i = 0; i < equipRows.size(); ++i)
        {
            const std::string path = Engine::JsonFields::Join("/equips", i);
            Equip equip = ReadEquip(equipRows[i], file, path);
            // The name is the item's key in the save: a second item of that name could never be restored.
            if (std::ranges::any_of(equips, [&](const Equip& e) { return e.Name == equip.Name; }))
                throw Engine::SceneFileError(file, Engine::JsonFields::Join(path, "name"),
                                             "expected a name no other item has, got \"" + equip.Name + "\" again");
            // Moved only after the name check, which still reads equip.Name.
            equips.push_back(std::move(equip));
        }
        // A box rolls every rarity, and the screens list both slots.
        for (EquipRarity rarity : RARITIES)
        {
            const std::string name = EquipExtensions::ToName(rarity);
            // Coverage can be judged only now that both lists are complete. With rows for Common
            // and Rare alone, the loop passes twice and fails at Epic. Thanks to these two checks,
            // SettingOf and GetRandomEquip find a match for each listed rarity in a parsed
            // catalogue.
            if (std::ranges::none_of(rarities, [&](const RaritySetting& r) { return r.Rarity == rarity; }))
                top.Fail("raritySettings", "expected a row for every rarity; " + name + " has none");
            if (std::ranges::none_of(equips, [&](const Equip& e) { return e.Rarity == rarity; }))
                top.Fail("equips", "expected at least one item of every rarity; " + name + " has none");
        }
        // Slots are checked apart from rarities, so not every pairing is needed: a Common hat, a
        // Rare hat and an Epic hand are enough.
        for (EquipType type : TYPES)
            if (std::ranges::none_of(equips, [&](const Equip& e) { return e.Type == type; }))
                top.Fail("equips",
                         "expected at least one item of every slot; " + EquipExtensions::ToName(type) + " has none");
        return EquipData(std::move(rarities), std::move(equips));
    }
    catch (const Engine::SceneFileError& error)
    {
        throw DataError(error.what());
    }
}

std::optional<Equip> EquipData::Get(std::string_view name) const
{
    if (name.empty())
        return std::nullopt;
    for (const Equip& equip : _equips)
    {
        if (equip.Name == name)
        {
            // The caller may change its copy, for instance give it a Guid, without touching the
            // catalogue. Clearing matters for lists passed straight to the constructor, whose
            // items could carry one.
            Equip copy = equip;
            copy.Guid.clear();
            return copy;
        }
    }
    return std::nullopt;
}

const RaritySetting& EquipData::SettingOf(EquipRarity rarity) const
{
    for (const RaritySetting& row : _raritySettings)
        if (row.Rarity == rarity)
            return row;
    // Throwing rather than falling back to some factor keeps a missing row from passing as a real
    // setting.
    throw std::out_of_range("EquipData: no row for the rarity " + EquipExtensions::ToName(rarity));
}

float EquipData::GetIncomeStat(EquipRarity rarity) const { return SettingOf(rarity).Value; }

Engine::Color EquipData::GetRarityColor(EquipRarity rarity) const { return SettingOf(rarity).Color; }

// Gathers the items of the rarity, narrows them to those not in except, and draws one index from
// what is left. The pointers stay valid because _equips does not change during the call.
Equip EquipData::GetRandomEquip(EquipRarity rarity, const std::vector<Equip>& except, Engine::Random& random) const
{
    std::vector<const Equip*> candidates;
    for (const Equip& equip : _equips)
        if (equip.Rarity == rarity)
            candidates.push_back(&equip);
    // Must come before the draw: an empty pool has no index to pick.
    if (candidates.empty())
        throw std::out_of_range("EquipData: no item of the rarity " + EquipExtensions::ToName(rarity));
    std::vector<const Equip*> fresh;
    // Ownership goes by name, so Guids and repeated copies make no difference. With candidates A,
    // B and C and except holding A twice and C, only B is fresh.
    for (const Equip* candidate : candidates)
        if (std::ranges::none_of(except, [&](const Equip& owned) { return owned.Name == candidate->Name; }))
            fresh.push_back(candidate);
    // Every item of the rarity owned already: a duplicate, rather than nothing.
    const std::vector<const Equip*>& pool = fresh.empty() ? candidates : fresh;
    // Counts on Range leaving out its upper bound: a pool of 3 must give 0, 1 or 2.
    const Equip* picked = pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
    // Parse ensures names are unique and not empty, so Get finds this same item and the result can
    // be dereferenced.
    return *Get(picked->Name);
}
} // namespace Data
