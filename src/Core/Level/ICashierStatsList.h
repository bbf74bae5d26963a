#pragma once

#include "Data/IHasStat.h"

#include <cstddef>

namespace Core::Level
{
// The cashiers present in the level, the player's own first, as the stats manager reaches them.
class ICashierStatsList
{
public:
    virtual ~ICashierStatsList() = default;
    virtual std::size_t CashiersCount() const = 0;
    virtual Data::IHasStat& CashierStatsAt(std::size_t index) = 0;
};
} // namespace Core::Level
