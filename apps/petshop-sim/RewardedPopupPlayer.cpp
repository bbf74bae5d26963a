#include "petshop-sim/RewardedPopupPlayer.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "UI/BasePopup.h"
#include "UI/RewardedAdButton.h"
#include "petshop-sim/ScreenReach.h"

namespace Sim
{
RewardedPopupPlayer::RewardedPopupPlayer(const UI::BasePopup* popup, const UI::RewardedAdButton* watch,
                                         const Engine::Button* free)
    : _popup(popup), _watch(watch), _free(free)
{
}

RewardedPopupPlayer::Decision RewardedPopupPlayer::Next(double unscaledNow)
{
    if (_popup == nullptr || !_popup->Owner().ActiveInHierarchy())
    {
        _openedAt.reset();
        _watchTried = false;
        return {};
    }
    if (!_openedAt)
        _openedAt = unscaledNow;
    // Free money needs no advertisement: wait until the button can be reached.
    if (_free != nullptr && _free->Owner().ActiveInHierarchy())
        return {true, _free->IsInteractable() ? ReachablePoint(_free) : std::nullopt};
    if (!_watchTried && _watch != nullptr && _watch->IsInteractable())
        if (const auto at = ReachablePoint(_watch))
        {
            _watchTried = true;
            return {true, at};
        }
    if (!_watchTried && unscaledNow - *_openedAt < AD_WAIT)
        return {true, std::nullopt};
    const auto close = ReachablePoint(_popup->CloseButton());
    return {close.has_value(), close};
}
} // namespace Sim
