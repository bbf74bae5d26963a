#pragma once

#include "Core/Level/BoostKind.h"
#include "Engine/Event.h"

#include <cstdint>

namespace Core::Level
{
// A boost's heads-up button as its boost manager drives it; the screens implement it.
class IBoostButton
{
public:
    virtual ~IBoostButton() = default;

    // Which boost the button offers.
    virtual BoostKind Kind() const = 0;
    // The boost's state, its time left in ticks of 100 ns (never negative) and the share of the offer's time left.
    virtual void UpdateView(bool isActive, std::int64_t duration, float offerRatio) = 0;
    virtual bool Shown() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Raised when the button's advertisement was watched.
    virtual Engine::Event<>& RewardedEvent() = 0;
    // Initialises the inner rewarded-ad button and forwards its Rewarded.
    virtual void Initialize() = 0;
};
} // namespace Core::Level
