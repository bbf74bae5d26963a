#pragma once

#include "Data/Stats.h"

namespace Data
{
// Anything that holds stats: machines and cashiers.
class IHasStat
{
public:
    virtual ~IHasStat() = default;
    virtual Data::Stats& Stats() = 0;
    virtual const Data::Stats& Stats() const = 0;
};
} // namespace Data
