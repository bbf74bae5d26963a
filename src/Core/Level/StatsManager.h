#pragma once

#include "Core/Level/ICashierStatsList.h"
#include "Core/Level/IMachineStatsList.h"
#include "Data/IHasStat.h"
#include "Data/MachineType.h"
#include "Data/StatType.h"

#include <functional>

namespace Core::Level
{
// The one way store-wide and targeted stat changes reach the level's machines and cashiers.
class StatsManager
{
public:
    using Change = std::function<float(float)>;

    StatsManager(IMachineStatsList& machines, ICashierStatsList& cashiers) : _machines(machines), _cashiers(cashiers) {}

    // Every machine (locked ones too), then every cashier present now; holders without the stat ignore it.
    void Set(Data::StatType statType, const Change& change);
    // The first machine of that kind; throws std::out_of_range when the level has none.
    void Set(Data::MachineType machineType, Data::StatType statType, const Change& change);
    // The player's own cashier; throws std::out_of_range when there is none yet.
    void SetToPlayer(Data::StatType statType, const Change& change);
    void Set(Data::IHasStat& hasStat, Data::StatType statType, const Change& change);

private:
    IMachineStatsList& _machines;
    ICashierStatsList& _cashiers;
};
} // namespace Core::Level
