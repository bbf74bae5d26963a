#pragma once

#include "Data/BigDecimal.h"
#include "Engine/Event.h"

#include <cstdint>

namespace Core::Level
{
// The offline income popup as the offline income manager sees it; the screens implement it.
class IOfflineIncomePopup
{
public:
    virtual ~IOfflineIncomePopup() = default;

    // Raised when the popup's rewarded advertisement was watched (the popup then closes itself).
    virtual Engine::Event<>& RewardedEvent() = 0;
    // Raised whenever the popup closes, in any way.
    virtual Engine::Event<>& ClosedEvent() = 0;
    // The amount shown.
    virtual const Data::BigDecimal& Reward() const = 0;
    // Shows the amount, the time away (of the 4-hour maximum) and the bar filled to ratio.
    virtual void SetOfflineReward(const Data::BigDecimal& reward, std::int32_t seconds, float ratio) = 0;
    // Opens it through the popup registry.
    virtual void Open() = 0;
};
} // namespace Core::Level
