#pragma once

#include "Data/GlobalUpgrade.h"
#include "Engine/Event.h"

#include <vector>

namespace Engine
{
class Button;
} // namespace Engine

namespace Core::Level
{
// The store-wide upgrades screen as the upgrades manager fills it.
class IGlobalUpgradesScreen
{
public:
    virtual ~IGlobalUpgradesScreen() = default;

    // One line per upgrade, in list order; once per level.
    virtual void Initialize(const std::vector<Data::GlobalUpgrade>& upgrades) = 0;
    // The bought upgrade's line goes away.
    virtual void HideUpgrade(const Data::GlobalUpgrade& upgrade) = 0;
    // The player pressed an upgrade's buy button.
    virtual Engine::Event<const Data::GlobalUpgrade&>& UpgradeClicked() = 0;
    // The first line's buy button; null without lines.
    virtual Engine::Button* FirstLineButton() const = 0;
};
} // namespace Core::Level
