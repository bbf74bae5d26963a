#pragma once

namespace Core::Level
{
// The heads-up button that opens the store-wide upgrades; its mark says something can be bought.
class IGlobalUpgradesButton
{
public:
    virtual ~IGlobalUpgradesButton() = default;
    virtual void UpdateView(bool canUpgrade) = 0;
};
} // namespace Core::Level
