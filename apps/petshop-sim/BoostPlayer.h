#pragma once

#include "petshop-sim/OfflinePopupPlayer.h"

#include <array>
#include <optional>

namespace Engine
{
class Container;
}

namespace Core::Level
{
class BoostManager;
}

namespace UI
{
class BoostButton;
class BoostPopup;
} // namespace UI

namespace Sim
{
// How the headless player takes the boosts: a boost popup that opened on its own gets its rewarded button tapped once
// the advertisement is ready (then closed if it did not pay, or when none came within AD_WAIT), and a boost button on
// offer gets tapped once per offer while its advertisement is ready. Without advertisements nothing is ever tappable,
// so the boosts stay off.
class BoostPlayer
{
public:
    using Decision = OfflinePopupPlayer::Decision;
    static constexpr double AD_WAIT = OfflinePopupPlayer::AD_WAIT;
    // Game seconds before a button whose advertisement did not pay is tried again: the offer's own length.
    static constexpr double RETRY_SECONDS = 15.0;

    explicit BoostPlayer(Engine::Container& level);

    // What to do now on the boosts' screens: nothing, wait, or tap At (screen pixels).
    Decision Next(double gameNow, double unscaledNow);

private:
    struct Boost
    {
        Core::Level::BoostManager* Manager = nullptr;
        UI::BoostButton* Button = nullptr;
        UI::BoostPopup* Popup = nullptr;
        std::optional<double> TappedAt;
    };
    Decision InPopup(UI::BoostPopup& popup, double unscaledNow);

    std::array<Boost, 3> _boosts;
    UI::BoostPopup* _openPopup = nullptr;
    std::optional<double> _openedAt;
    bool _watchTried = false;
};
} // namespace Sim
