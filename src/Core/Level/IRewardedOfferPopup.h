#pragma once

#include "Engine/Event.h"

namespace Core::Level
{
// A popup whose main action is a rewarded advertisement, as the managers that own or schedule it see it; the
// screens implement it. Every such popup bound as this interface counts as an offer already on screen for the
// boost-popup scheduler.
class IRewardedOfferPopup
{
public:
    virtual ~IRewardedOfferPopup() = default;

    // Raised when the popup's advertisement was watched (the popup then closes itself).
    virtual Engine::Event<>& RewardedEvent() = 0;
    // Raised whenever the popup closes, in any way.
    virtual Engine::Event<>& ClosedEvent() = 0;
    // Called once by the manager that owns it: readies its rewarded-ad button.
    virtual void Initialize() = 0;
    // Opens it through the popup registry.
    virtual void Open() = 0;
    virtual bool IsOpen() const = 0;
};
} // namespace Core::Level
