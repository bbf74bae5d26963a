/*
 * Reads a level's list of store-wide upgrades from JSON and checks it strictly. FromJson walks the
 * list in order, Read turns each entry into an upgrade, and titles are compared with those already
 * accepted. The first problem throws a DataError that begins with the place of the fault, so the
 * caller gets the whole list or nothing.
 */
#include "Data/GlobalUpgradesData.h"

#include "Data/DataError.h"
#include "Data/MachineTypeExtensions.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Data
{
namespace
{
// Read refuses any key not listed here, so a new field needs its key added as well as its reading
// code.
constexpr std::array<std::string_view, 7> KEYS = {"title", "description", "icon",       "price",
                                                  "value", "type",        "machineType"};

// Keeps messages short: a dump of 40 bytes stays whole, one of 41 becomes its first 37 plus three
// dots.
std::string Shown(const nlohmann::json& value)
{
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return fmt::format("{} {}", value.type_name(), text);
}

// Being noreturn, it lets callers use a value right after the check that guards it.
[[noreturn]] void Fail(const std::string& place, std::string_view what)
{
    throw DataError(fmt::format("{}: {}", place, what));
}

// Only an absent key may be optional. One that is present with another type, null included, fails
// even when not required.
std::string Text(const nlohmann::json& entry, const std::string& place, std::string_view key, bool required)
{
    const auto found = entry.find(key);
    if (found == entry.end())
    {
        if (required)
            Fail(place + "/" + std::string(key), "missing; expected a text");
        return {};
    }
    if (!found->is_string())
        Fail(place + "/" + std::string(key), "expected a text, got " + Shown(*found));
    return found->get<std::string>();
}

// Signs, spaces, points and exponents are refused, so Price can later parse the text as a plain
// integer. "0" and leading zeros pass.
bool IsWholeNumberText(const std::string& text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool NamesMachine(GlobalUpgradeType type)
{
    return type == GlobalUpgradeType::MachineIncome || type == GlobalUpgradeType::MachineProduce;
}

GlobalUpgrade Read(const nlohmann::json& entry, const std::string& place)
{
    if (!entry.is_object())
        Fail(place, "expected a store-wide upgrade object, got " + Shown(entry));
    // Runs before any value is read, so a misspelt optional key such as "icn" is reported instead
    // of being silently dropped.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::ranges::find(KEYS, it.key()) == KEYS.end())
            Fail(place + "/" + it.key(), "unknown key");

    GlobalUpgrade upgrade;
    upgrade.Title = Text(entry, place, "title", true);
    if (upgrade.Title.empty())
        Fail(place + "/title", "expected a title that is not empty");
    upgrade.Description = Text(entry, place, "description", false);
    upgrade.Icon = Text(entry, place, "icon", false);

    upgrade._price = Text(entry, place, "price", true);
    if (!IsWholeNumberText(upgrade._price))
        Fail(place + "/price",
             "expected a whole number written as decimal digits (\"1500\"), got \"" + upgrade._price + "\"");

    const auto value = entry.find("value");
    if (value == entry.end())
        Fail(place + "/value", "missing; expected a number above 0");
    if (!value->is_number())
        Fail(place + "/value", "expected a number above 0, got " + Shown(*value));
    // Checked after the conversion to float, the form that is stored: 1e-60 is above 0 in the
    // document but becomes 0 here and is refused.
    upgrade.Value = value->get<float>();
    if (!std::isfinite(upgrade.Value) || !(upgrade.Value > 0.0f))
        Fail(place + "/value", "expected a number above 0, got " + value->dump());

    const std::string typeName = Text(entry, place, "type", true);
    const auto type = GlobalUpgradeTypeFromName(typeName);
    if (!type)
        Fail(place + "/type", "expected one of AddSeatForCustomer, AddCashier, AllIncome, MachineIncome, "
                              "MachineProduce, CashierSpeed, got \"" +
                                  typeName + "\"");
    upgrade.Type = *type;
    // Count cuts toward zero, so 0.9 passes the check above yet would add nothing; 1.9 is accepted
    // and counts as 1. This needs Type, hence its place after the type is read.
    if ((upgrade.Type == GlobalUpgradeType::AddSeatForCustomer || upgrade.Type == GlobalUpgradeType::AddCashier) &&
        upgrade.Count() < 1)
        Fail(place + "/value", "expected a count of 1 or more for " + typeName + ", got " + value->dump());

    // The key is required for the two machine upgrades and refused for the others. Those keep the
    // default MachineType, which therefore says nothing about them.
    const bool hasMachine = entry.contains("machineType");
    if (NamesMachine(upgrade.Type))
    {
        const std::string kind = Text(entry, place, "machineType", true);
        const auto machine = MachineTypeExtensions::FromName(kind);
        if (!machine)
            Fail(place + "/machineType", "expected a pet kind (Cat, Dog, ...), got \"" + kind + "\"");
        upgrade.MachineType = *machine;
    }
    else if (hasMachine)
        Fail(place + "/machineType", "only MachineIncome and MachineProduce upgrades name a machine");
    return upgrade;
}
} // namespace

GlobalUpgradesData GlobalUpgradesData::FromJson(const nlohmann::json& json, std::string_view context)
{
    if (!json.is_array())
        Fail(std::string(context), "expected a list of store-wide upgrades, got " + Shown(json));
    GlobalUpgradesData data;
    for (std::size_t i = 0; i < json.size(); ++i)
    {
        const std::string place = fmt::format("{}/{}", context, i);
        GlobalUpgrade upgrade = Read(json[i], place);
        // Titles must differ because purchases are saved under them. Accepted upgrades are
        // appended in order, so an index in Upgrades is also the index in the document: a title at
        // 0 repeated at 3 fails at 3 and names 0.
        const auto same = std::ranges::find(data.Upgrades, upgrade.Title, &GlobalUpgrade::Title);
        if (same != data.Upgrades.end())
            Fail(place + "/title",
                 fmt::format("expected a title no other upgrade of the level has; \"{}\" is also at {}/{}",
                             upgrade.Title, context, same - data.Upgrades.begin()));
        data.Upgrades.push_back(std::move(upgrade));
    }
    return data;
}
} // namespace Data
