#pragma once

#include "Engine/Vector2.h"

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
// policy then watches or skips it), and closes the popup when the button has been tried or no
// advertisement came within AD_WAIT seconds.
class RewardedPopupPlayer
{
public:
    // Real seconds a player waits for the advertisement to load before just closing.
    static constexpr double AD_WAIT = 5.0;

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
    std::optional<double> _openedAt;
    bool _watchTried = false;
};
} // namespace Sim
