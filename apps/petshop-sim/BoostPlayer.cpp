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
    : _boosts{{{level.TryResolve<Core::Level::IncomeBoostManager>(), level.TryResolve<UI::IncomeBoostButton>(), {}},
               {level.TryResolve<Core::Level::CashierBoostManager>(), level.TryResolve<UI::CashierBoostButton>(), {}},
               {level.TryResolve<Core::Level::MachineBoostManager>(), level.TryResolve<UI::MachinesBoostButton>(), {}}}}
{
}

BoostPlayer::Decision BoostPlayer::Next(double gameNow)
{
    for (Boost& boost : _boosts)
    {
        if (boost.Manager == nullptr || boost.Button == nullptr || boost.Manager->IsActive() || !boost.Button->Shown())
            continue;
        if (boost.TappedAt && gameNow - *boost.TappedAt < RETRY_SECONDS)
            continue;
        const UI::RewardedAdButton* inner = boost.Button->InnerButton();
        if (inner == nullptr || !inner->IsInteractable())
            continue;
        if (const auto at = ReachablePoint(inner))
        {
            boost.TappedAt = gameNow;
            return {true, at};
        }
    }
    return {};
}
} // namespace Sim
