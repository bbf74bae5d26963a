#pragma once

#include "Core/Level/BoostKind.h"
#include "Core/Level/IRewardedOfferPopup.h"

namespace Core::Level
{
// The popup that offers one boost for a rewarded advertisement.
class IBoostPopup : public IRewardedOfferPopup
{
public:
    // Which boost the popup offers.
    virtual BoostKind Kind() const = 0;
};
} // namespace Core::Level
