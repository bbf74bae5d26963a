/*
 * Passes a stat change on to the stats of the machines and cashiers, reached by index through the
 * two lists. The overloads differ only in whom they pick: everyone, one kind of machine, the first
 * cashier or a given holder. Nothing is remembered here, so a cashier who joins later does not
 * receive an earlier store-wide change.
 */
#include "Core/Level/StatsManager.h"

#include "Data/MachineTypeExtensions.h"

#include <stdexcept>

namespace Core::Level
{
void StatsManager::Set(Data::StatType statType, const Change& change)
{
    for (std::size_t i = 0; i < _machines.MachinesCount(); ++i)
        _machines.MachineStatsAt(i).Stats().Set(statType, change);
    for (std::size_t i = 0; i < _cashiers.CashiersCount(); ++i)
        _cashiers.CashierStatsAt(i).Stats().Set(statType, change);
}

void StatsManager::Set(Data::MachineType machineType, Data::StatType statType, const Change& change)
{
    for (std::size_t i = 0; i < _machines.MachinesCount(); ++i)
    {
        if (_machines.MachineTypeAt(i) == machineType)
        {
            // Returning at the first match leaves further machines of the same kind unchanged and
            // keeps the throw below for a level with no match.
            _machines.MachineStatsAt(i).Stats().Set(statType, change);
            return;
        }
    }
    throw std::out_of_range("StatsManager: the level has no " + Data::MachineTypeExtensions::ToName(machineType) +
                            " machine");
}

void StatsManager::SetToPlayer(Data::StatType statType, const Change& change)
{
    if (_cashiers.CashiersCount() == 0)
        throw std::out_of_range("StatsManager: the player's cashier does not exist yet");
    // The player's cashier is the one at index 0, so the list has to keep it first.
    _cashiers.CashierStatsAt(0).Stats().Set(statType, change);
}

void StatsManager::Set(Data::IHasStat& hasStat, Data::StatType statType, const Change& change)
{
    hasStat.Stats().Set(statType, change);
}
} // namespace Core::Level
