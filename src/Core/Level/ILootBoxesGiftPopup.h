#pragma once

#include "Engine/Event.h"

namespace Core::Level
{
// The loot-box gift's offer as the gift manager sees it; the screens implement it.
class ILootBoxesGiftPopup
{
public:
    virtual ~ILootBoxesGiftPopup() = default;

    // Once, by the manager: readies the popup's advertisement button.
    virtual void Initialize() = 0;
    // Raised when the popup's advertisement (placement "loot-boxes-boost") was watched; it then closes.
    virtual Engine::Event<>& RewardedEvent() = 0;
    // Opens it through the popup registry.
    virtual void Open() = 0;
};
} // namespace Core::Level
