#include "petshop-sim/BoostPlayer.h"

#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/MachineBoostManager.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/CashierBoostButton.h"
#include "UI/CashierBoostPopup.h"
#include "UI/IncomeBoostButton.h"
#include "UI/IncomeBoostPopup.h"
#include "UI/MachinesBoostButton.h"
#include "UI/MachinesBoostPopup.h"
#include "UI/RewardedAdButton.h"
#include "petshop-sim/ScreenReach.h"

namespace Sim
{
BoostPlayer::BoostPlayer(Engine::Container& level)
    : _boosts{{{level.TryResolve<Core::Level::IncomeBoostManager>(), level.TryResolve<UI::IncomeBoostButton>(),
                level.TryResolve<UI::IncomeBoostPopup>(), std::nullopt},
               {level.TryResolve<Core::Level::CashierBoostManager>(), level.TryResolve<UI::CashierBoostButton>(),
                level.TryResolve<UI::CashierBoostPopup>(), std::nullopt},
               {level.TryResolve<Core::Level::MachineBoostManager>(), level.TryResolve<UI::MachinesBoostButton>(),
                level.TryResolve<UI::MachinesBoostPopup>(), std::nullopt}}}
{
}

BoostPlayer::Decision BoostPlayer::Next(double gameNow, double unscaledNow)
{
    for (Boost& boost : _boosts)
        if (boost.Popup != nullptr && boost.Popup->Owner().ActiveInHierarchy())
            return InPopup(*boost.Popup, unscaledNow);
    _openPopup = nullptr;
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

BoostPlayer::Decision BoostPlayer::InPopup(UI::BoostPopup& popup, double unscaledNow)
{
    if (_openPopup != &popup)
    {
        _openPopup = &popup;
        _openedAt = unscaledNow;
        _watchTried = false;
    }
    const UI::RewardedAdButton* watch = popup.GetRewardedAdButton();
    if (!_watchTried && watch != nullptr && watch->IsInteractable())
        if (const auto at = ReachablePoint(watch))
        {
            _watchTried = true;
            return {true, at};
        }
    if (!_watchTried && unscaledNow - *_openedAt < AD_WAIT)
        return {true, std::nullopt};
    // Not paid, or no advertisement came: the player dismisses the offer once its close button is back.
    const auto close = ReachablePoint(popup.CloseButton());
    return {true, close};
}
} // namespace Sim
