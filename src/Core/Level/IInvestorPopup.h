#pragma once

#include "Data/BigDecimal.h"
#include "Engine/Event.h"

namespace Core::Level
{
// The investor's offer as the investor manager sees it; the screens implement it.
class IInvestorPopup
{
public:
    virtual ~IInvestorPopup() = default;

    // Once, by the manager: readies the popup's buttons.
    virtual void Initialize() = 0;
    // Shows "+" and the amount's money text; the free button shows exactly when free.
    virtual void SetAmount(const Data::BigDecimal& amount, bool free) = 0;
    // The amount shown.
    virtual const Data::BigDecimal& Amount() const = 0;
    // Raised when the popup's advertisement (placement "investor") was watched; it then closes.
    virtual Engine::Event<>& RewardedEvent() = 0;
    // Raised when the free button was pressed; it then closes as rewarded.
    virtual Engine::Event<>& FreeClickedEvent() = 0;
    // Opens it through the popup registry.
    virtual void Open() = 0;
};
} // namespace Core::Level
