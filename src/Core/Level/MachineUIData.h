/*
 * Carries a snapshot of one machine's figures, filled by MachineUpgradeController::UIData for the
 * panel; later changes need a new snapshot.
 */
#pragma once

#include "Data/BigDecimal.h"

#include <cstdint>
#include <string>

namespace Core::Level
{
// What the machine panel shows of one machine.
struct MachineUIData
{
    float ProduceTime = 0.0f;
    Data::BigDecimal UnlockPrice;
    Data::BigDecimal Income;
    Data::BigDecimal UpgradePrice;
    // 0 while the machine is not bought.
    std::int32_t Level = 0;
    std::int32_t StarsCount = 0;
    std::int32_t FilledStarsCount = 0;
    float StarsProgress = 0.0f;
    bool IsMax = false;
    bool IsGreenStars = false;
    bool IsProfitBonus = false;
    bool IsMachineBonus = false;
    std::string MachineName;
};
} // namespace Core::Level
