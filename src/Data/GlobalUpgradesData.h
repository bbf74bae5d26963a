#pragma once

#include "Data/GlobalUpgrade.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace Data
{
// The store-wide upgrades of one level, in screen order (designer data).
class GlobalUpgradesData
{
public:
    GlobalUpgradesData() = default;
    explicit GlobalUpgradesData(std::vector<GlobalUpgrade> upgrades) : Upgrades(std::move(upgrades)) {}

    // Reads a list of objects with the keys title, description, icon, price (whole-number text), value (above 0),
    // type and, for MachineIncome and MachineProduce, machineType; no other keys. Titles are unique. Errors are
    // DataError texts "`context`/index/key: expected ..., got ..." (context: the file and the list's JSON path).
    static GlobalUpgradesData FromJson(const nlohmann::json& json, std::string_view context);

    std::vector<GlobalUpgrade> Upgrades;
};
} // namespace Data
