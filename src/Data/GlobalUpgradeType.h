#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Data
{
// What a store-wide upgrade does.
enum class GlobalUpgradeType : std::int32_t
{
    AddSeatForCustomer = 0,
    AddCashier = 1,
    AllIncome = 2,
    MachineIncome = 3,
    MachineProduce = 4,
    CashierSpeed = 5,
};

// The names designers write in level files.
std::string ToName(GlobalUpgradeType type);
std::optional<GlobalUpgradeType> GlobalUpgradeTypeFromName(std::string_view name);
} // namespace Data
