#pragma once

namespace Core::Level
{
// The wallet's display as the managers that pay out see it.
class ICurrencyPanel
{
public:
    virtual ~ICurrencyPanel() = default;
    // The coin burst of a big payout.
    virtual void PlayBlast() = 0;
};
} // namespace Core::Level
