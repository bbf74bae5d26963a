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

    explicit BoostPlayer(Engine::Container& level);

    // Nothing to do, or tap At (screen pixels).
    Decision Next();

private:
    struct Boost
    {
        const Core::Level::BoostManager* Manager = nullptr;
        const UI::BoostButton* Button = nullptr;
        // The offer last tapped (its moment): an advertisement that did not pay is not asked for again.
        std::optional<double> TappedOffer;
    };

    std::array<Boost, 3> _boosts;
};
} // namespace Sim
