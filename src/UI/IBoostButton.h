#pragma once

#include "Engine/Event.h"

#include <cstdint>

namespace UI
{
// The contract of the three boost buttons of the heads-up display, as their boost manager drives them.
class IBoostButton
{
public:
    virtual ~IBoostButton() = default;

    // The boost's state, its time left in ticks of 100 ns and the share of the offer's time left.
    virtual void UpdateView(bool isActive, std::int64_t duration, float offerRatio) = 0;
    virtual bool Shown() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Raised when the button's advertisement was watched.
    virtual Engine::Event<>& RewardedEvent() = 0;
    // Initialises the inner rewarded-ad button and forwards its Rewarded.
    virtual void Initialize() = 0;
};
} // namespace UI
