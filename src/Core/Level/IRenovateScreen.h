#pragma once

#include "Data/BigDecimal.h"
#include "Data/Level.h"
#include "Engine/Event.h"

#include <cstdint>

namespace Core::Level
{
// The renovation offer as the renovation manager keeps it up to date.
class IRenovateScreen
{
public:
    virtual ~IRenovateScreen() = default;

    // canRenovate: every machine is at its maximum (maxLevel, the first machine's); enoughMoney: the price is covered.
    virtual void UpdateView(bool canRenovate, bool enoughMoney, const Data::BigDecimal& price, std::int32_t maxLevel,
                            const Data::Level& current, const Data::Level& next) = 0;
    // The player confirmed the renovation.
    virtual Engine::Event<>& RenovateClicked() = 0;
};
} // namespace Core::Level
