#pragma once

#include "Data/IHasStat.h"
#include "Data/MachineType.h"

#include <cstddef>

namespace Core::Level
{
// The level's machines, in the machines' order, as the stats manager reaches them.
class IMachineStatsList
{
public:
    virtual ~IMachineStatsList() = default;
    virtual std::size_t MachinesCount() const = 0;
    virtual Data::MachineType MachineTypeAt(std::size_t index) const = 0;
    virtual Data::IHasStat& MachineStatsAt(std::size_t index) = 0;
};
} // namespace Core::Level
