/*
 * Chooses one tap or a wait per call for a popup with a rewarded offer, keeping the wait's start
 * and the taps made from one call to the next. A tap's outcome is read on later calls, by
 * comparing the run's count of displayed rewarded advertisements with the count noted just before
 * the tap. Once the popup is seen inactive, the wait and the tap count are cleared.
 */
#include "petshop-sim/RewardedPopupPlayer.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Ostrakit/AdsManager.h"
#include "Ostrakit/PublisherAnalytics.h"
#include "UI/BasePopup.h"
#include "UI/RewardedAdButton.h"
#include "petshop-sim/ScreenReach.h"

namespace Sim
{
namespace
{
// Rewarded advertisements displayed so far in the run.
std::int64_t RewardedShown()
{
    const Ostrakit::AdsManager* ads = Ostrakit::AdsManager::Instance();
    const Ostrakit::PublisherAnalytics* analytics = ads != nullptr ? ads->Analytics() : nullptr;
    return analytics != nullptr ? analytics->ShownCount(Ostrakit::AdFormat::Rewarded) : 0;
}
} // namespace

RewardedPopupPlayer::RewardedPopupPlayer(const UI::BasePopup* popup, const UI::RewardedAdButton* watch,
                                         const Engine::Button* free)
    : _popup(popup), _watch(watch), _free(free)
{
}

RewardedPopupPlayer::Decision RewardedPopupPlayer::Next(double unscaledNow)
{
    if (_popup == nullptr || !_popup->Owner().ActiveInHierarchy())
    {
        _waitingSince.reset();
        _watchTaps = 0;
        return {};
    }
    if (!_waitingSince)
        _waitingSince = unscaledNow;
    // Free money needs no advertisement: wait until the button can be reached.
    if (_free != nullptr && _free->Owner().ActiveInHierarchy())
        return {true, _free->IsInteractable() ? ReachablePoint(_free) : std::nullopt};
    // A tap may bring the pacing's interstitial instead of the advertisement; a player taps again.
    const bool shown = _watchTaps > 0 && RewardedShown() > _shownBeforeTap;
    // With the count at 4 before the tap, a 5 means shown and leads to closing; still 4 leads to
    // another try while fewer than WATCH_TAPS were made.
    if (!shown && _watchTaps < WATCH_TAPS)
    {
        if (_watch != nullptr && _watch->IsInteractable())
            if (const auto at = ReachablePoint(_watch))
            {
                ++_watchTaps;
                _shownBeforeTap = RewardedShown();
                // The wait starts over at the tap, so the next advertisement gets its own AD_WAIT
                // seconds.
                _waitingSince = unscaledNow;
                return {true, at};
            }
        if (unscaledNow - *_waitingSince < AD_WAIT)
            return {true, std::nullopt};
    }
    const auto close = ReachablePoint(_popup->CloseButton());
    return {close.has_value(), close};
}
} // namespace Sim
