#pragma once

#include "UI/BoostPopup.h"

namespace UI
{
// The popup that offers the cashier boost (cashiers twice as fast for a minute) for a rewarded advertisement.
class CashierBoostPopup final : public BoostPopup
{
public:
    // Scene files: the popup's "close" and "rewardedAdButton".
    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterKind<CashierBoostPopup>(registry, "CashierBoostPopup");
    }

    CashierBoostPopup() : BoostPopup(Core::Level::BoostKind::Cashier) {}
};
} // namespace UI
