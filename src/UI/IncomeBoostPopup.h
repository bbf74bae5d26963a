#pragma once

#include "UI/BoostPopup.h"

namespace UI
{
// The popup that offers the income boost (twice the income for five minutes) for a rewarded advertisement.
class IncomeBoostPopup final : public BoostPopup
{
public:
    // Scene files: the popup's "close" and "rewardedAdButton".
    static void Register(Engine::ComponentRegistry& registry)
    {
        RegisterKind<IncomeBoostPopup>(registry, "IncomeBoostPopup");
    }

    IncomeBoostPopup() : BoostPopup(Core::Level::BoostKind::Income) {}
};
} // namespace UI
