#pragma once

#include "Core/Level/IRewardedOfferPopup.h"

namespace Core::Level
{
// The loot-box gift's offer as the gift manager sees it (its advertisement's placement is
// "loot-boxes-boost"); the screens implement it. As a rewarded offer, no boost popup opens over it.
class ILootBoxesGiftPopup : public IRewardedOfferPopup
{
};
} // namespace Core::Level
