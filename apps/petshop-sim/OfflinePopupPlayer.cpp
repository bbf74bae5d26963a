/*
 * Turns the popup's state at the moment of the call into one decision. The first call that finds
 * it active starts the clock, and one that finds it inactive clears the clock and the tried mark,
 * so the next opening starts afresh.
 */
#include "petshop-sim/OfflinePopupPlayer.h"

#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/RewardedAdButton.h"
#include "petshop-sim/ScreenReach.h"

namespace Sim
{
OfflinePopupPlayer::OfflinePopupPlayer(Engine::Container& level) : _popup(level.TryResolve<UI::OfflineIncomePopup>()) {}

OfflinePopupPlayer::Decision OfflinePopupPlayer::Next(double unscaledNow)
{
    if (_popup == nullptr || !_popup->Owner().ActiveInHierarchy())
    {
        _openedAt.reset();
        _watchTried = false;
        return {};
    }
    if (!_openedAt)
        _openedAt = unscaledNow;
    const UI::RewardedAdButton* watch = _popup->GetRewardedAdButton();
    if (!_watchTried && watch != nullptr && watch->IsInteractable())
        if (const auto at = ReachablePoint(watch))
        {
            _watchTried = true;
            return {true, at};
        }
    // Opened at 10.0 with no tap made, it waits until 15.0 and then turns to closing.
    if (!_watchTried && unscaledNow - *_openedAt < AD_WAIT)
        return {true, std::nullopt};
    const auto close = ReachablePoint(_popup->CloseButton());
    return {close.has_value(), close};
}
} // namespace Sim
