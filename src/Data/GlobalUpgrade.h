#pragma once

#include "Data/BigDecimal.h"
#include "Data/GlobalUpgradeType.h"
#include "Data/MachineType.h"

#include <cstdint>
#include <string>

namespace Data
{
// One store-wide upgrade a level offers (designer data): bought once, for its price, with its effect.
struct GlobalUpgrade
{
    // Shown on the screen and the key the purchase is saved under, so unique within a level.
    std::string Title;
    std::string Description;
    // Sprite name.
    std::string Icon;
    // The price as whole-number decimal digits, of any length.
    std::string _price;
    // A count for the seat and cashier upgrades (cut toward zero), else a multiplier (1.5 = +50 %).
    float Value = 0.0f;
    GlobalUpgradeType Type = GlobalUpgradeType::AllIncome;
    // The kind for MachineIncome and MachineProduce.
    Data::MachineType MachineType = Data::MachineType::Cat;

    // Parsed at each read, exponent 0.
    BigDecimal Price() const { return BigDecimal::Parse(_price); }
    // Value as a count, for the seat and cashier upgrades.
    std::int32_t Count() const { return static_cast<std::int32_t>(Value); }
};
} // namespace Data
