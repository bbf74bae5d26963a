#pragma once

#include "Engine/Vector2.h"

#include <cstdint>
#include <optional>

namespace Engine
{
class Button;
}

namespace UI
{
class BasePopup;
class RewardedAdButton;
} // namespace UI

namespace Sim
{
// How the headless player meets a popup whose offer is taken through a rewarded advertisement (the
// offline income, the investor, the loot-box gift): a free button, when the popup shows one, is
// tapped at once; else it taps the rewarded button once the advertisement is ready (the viewer
// policy then watches or skips it), again when the tap brought no advertisement (the pacing's
// interstitial came instead), up to WATCH_TAPS times, and closes the popup once an advertisement
// was shown and did not close it, or none came within AD_WAIT seconds.
class RewardedPopupPlayer
{
public:
    // Real seconds a player waits for the advertisement to load before just closing.
    static constexpr double AD_WAIT = 5.0;
    static constexpr int WATCH_TAPS = 3;

    // A null popup is never open.
    RewardedPopupPlayer(const UI::BasePopup* popup, const UI::RewardedAdButton* watch,
                        const Engine::Button* free = nullptr);

    // What to do now: nothing (the popup is closed, or another popup lies over it), wait for the
    // advertisement, or tap At (screen pixels).
    struct Decision
    {
        bool Busy = false;
        std::optional<Engine::Vector2> At;
    };
    Decision Next(double unscaledNow);

private:
    const UI::BasePopup* _popup;
    const UI::RewardedAdButton* _watch;
    const Engine::Button* _free;
    std::optional<double> _waitingSince;
    int _watchTaps = 0;
    std::int64_t _shownBeforeTap = 0;
};
} // namespace Sim
