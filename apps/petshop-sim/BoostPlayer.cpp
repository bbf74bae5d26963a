#include "petshop-sim/BoostPlayer.h"

#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/MachineBoostManager.h"
#include "Engine/Container.h"
#include "UI/CashierBoostButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/MachinesBoostButton.h"
#include "UI/RewardedAdButton.h"
#include "petshop-sim/ScreenReach.h"

namespace Sim
{
BoostPlayer::BoostPlayer(Engine::Container& level)
    : _boosts{{{level.TryResolve<Core::Level::IncomeBoostManager>(), level.TryResolve<UI::IncomeBoostButton>(),
                std::nullopt},
               {level.TryResolve<Core::Level::CashierBoostManager>(), level.TryResolve<UI::CashierBoostButton>(),
                std::nullopt},
               {level.TryResolve<Core::Level::MachineBoostManager>(), level.TryResolve<UI::MachinesBoostButton>(),
                std::nullopt}}}
{
}

BoostPlayer::Decision BoostPlayer::Next()
{
    for (Boost& boost : _boosts)
    {
        if (boost.Manager == nullptr || boost.Button == nullptr || boost.Manager->IsActive() ||
            !boost.Button->Shown() || boost.TappedOffer == boost.Manager->ShownOfferTime())
            continue;
        const UI::RewardedAdButton* inner = boost.Button->InnerButton();
        if (inner == nullptr || !inner->IsInteractable())
            continue;
        if (const auto at = ReachablePoint(inner))
        {
            boost.TappedOffer = boost.Manager->ShownOfferTime();
            return {true, at};
        }
    }
    return {};
}
} // namespace Sim
