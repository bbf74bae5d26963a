#pragma once

#include "petshop-sim/RewardedPopupPlayer.h"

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
}

namespace Sim
{
// How the headless player takes the boosts' heads-up offers: a boost button on offer (shown, its boost not running, its
// advertisement ready) is tapped once per offer. Without advertisements it is never tappable, so the boosts stay off.
// The boost popups are offers like the others (see RewardedPopupPlayer).
class BoostPlayer
{
public:
    using Decision = RewardedPopupPlayer::Decision;
    // Game seconds before a button whose advertisement did not pay is tried again: the offer's own length.
    static constexpr double RETRY_SECONDS = 15.0;

    explicit BoostPlayer(Engine::Container& level);

    // Nothing to do, or tap At (screen pixels).
    Decision Next(double gameNow);

private:
    struct Boost
    {
        const Core::Level::BoostManager* Manager = nullptr;
        const UI::BoostButton* Button = nullptr;
        std::optional<double> TappedAt;
    };

    std::array<Boost, 3> _boosts;
};
} // namespace Sim
