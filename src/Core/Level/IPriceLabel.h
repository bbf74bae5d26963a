#pragma once

#include "Data/BigDecimal.h"

namespace Core::Level
{
// The floating price above a pet or a tips pile.
class IPriceLabel
{
public:
    virtual ~IPriceLabel() = default;
    virtual void SetPrice(const Data::BigDecimal& price) = 0;
    // Plays the collect animation and goes back to its pool.
    virtual void Collect() = 0;
};
} // namespace Core::Level
