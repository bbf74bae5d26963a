#pragma once

#include "Core/Level/IScreenButton.h"

namespace Core::Level
{
// The heads-up button that opens the store-wide upgrades; its mark says something can be bought.
class IGlobalUpgradesButton : public IScreenButton
{
public:
    virtual ~IGlobalUpgradesButton() = default;
    virtual void UpdateView(bool canUpgrade) = 0;
};
} // namespace Core::Level
