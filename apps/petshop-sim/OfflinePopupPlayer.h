#pragma once

#include "Engine/Vector2.h"

#include <optional>

namespace Engine
{
class Container;
}

namespace UI
{
class OfflineIncomePopup;
}

namespace Sim
{
// How the headless player meets the offline income popup: it taps the popup's rewarded button
// once the advertisement is ready (the viewer policy then watches or skips it), and closes the
// popup when the button has been tried or no advertisement came within AD_WAIT seconds.
class OfflinePopupPlayer
{
public:
    // Real seconds a player waits for the advertisement to load before just collecting.
    static constexpr double AD_WAIT = 5.0;

    explicit OfflinePopupPlayer(Engine::Container& level);

    // What to do now: nothing (the popup is closed, or another popup lies over it), wait for the
    // advertisement, or tap At (screen pixels).
    struct Decision
    {
        bool Busy = false;
        std::optional<Engine::Vector2> At;
    };
    Decision Next(double unscaledNow);

private:
    UI::OfflineIncomePopup* _popup;
    std::optional<double> _openedAt;
    bool _watchTried = false;
};
} // namespace Sim
