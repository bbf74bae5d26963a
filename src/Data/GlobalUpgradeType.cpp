/*
 * Maps store-wide upgrade types to the names used in level files and back, through one table
 * searched in both directions. A type missing from the table is written as its number.
 */
#include "Data/GlobalUpgradeType.h"

#include <array>
#include <utility>

namespace Data
{
namespace
{
constexpr std::array<std::pair<GlobalUpgradeType, std::string_view>, 6> NAMES = {{
    {GlobalUpgradeType::AddSeatForCustomer, "AddSeatForCustomer"},
    {GlobalUpgradeType::AddCashier, "AddCashier"},
    {GlobalUpgradeType::AllIncome, "AllIncome"},
    {GlobalUpgradeType::MachineIncome, "MachineIncome"},
    {GlobalUpgradeType::MachineProduce, "MachineProduce"},
    {GlobalUpgradeType::CashierSpeed, "CashierSpeed"},
}};
} // namespace

std::string ToName(GlobalUpgradeType type)
{
    for (const auto& [value, name] : NAMES)
        if (value == type)
            return std::string(name);
    return std::to_string(static_cast<std::int32_t>(type));
}

// Exact match, case included; neither "allincome" nor the digits ToName may fall back to are
// accepted.
std::optional<GlobalUpgradeType> GlobalUpgradeTypeFromName(std::string_view name)
{
    for (const auto& [value, text] : NAMES)
        if (text == name)
            return value;
    return std::nullopt;
}
} // namespace Data
