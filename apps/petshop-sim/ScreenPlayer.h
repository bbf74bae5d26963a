#pragma once

#include "Data/BigDecimal.h"
#include "Engine/Vector2.h"

#include <optional>

namespace Engine
{
class Button;
class Container;
class GameHost;
} // namespace Engine

namespace Core::Level
{
class GlobalUpgradesManager;
class RenovateManager;
} // namespace Core::Level

namespace Data
{
class Currency;
struct GlobalUpgrade;
} // namespace Data

namespace UI
{
class GlobalUpgradesButton;
class GlobalUpgradesPopup;
class PopupsManager;
class RenovateButton;
} // namespace UI

namespace Sim
{
// What the bot does on the screens, as a player would with a finger: it closes a popup that something else opened
// (the level's greeting, the rating prompt: "not really"), opens the store-wide upgrades and buys the cheapest
// affordable line when that is no dearer than the next machine step, and renovates when it may and can.
class ScreenPlayer
{
public:
    // After a screen that offered nothing to tap, it is left alone this long (game seconds).
    static constexpr double RETRY_SECONDS = 5.0;

    ScreenPlayer(Engine::GameHost& host, Engine::Container& level, bool mayRenovate);

    // The point to tap next on the screens; none when the floor is the bot's to play. `machineStep` is the price of
    // the cheapest affordable machine step, if any.
    std::optional<Engine::Vector2> NextTap(const std::optional<Data::BigDecimal>& machineStep);

    bool MayRenovate() const { return _mayRenovate; }
    void SetMayRenovate(bool may) { _mayRenovate = may; }

private:
    std::optional<Engine::Vector2> InUpgrades(UI::GlobalUpgradesPopup& popup);
    const Data::GlobalUpgrade* CheapestAffordableUpgrade() const;
    std::optional<Engine::Vector2> Center(const Engine::Button* button) const;
    double Now() const;

    Engine::GameHost& _host;
    UI::PopupsManager* _popups;
    Data::Currency& _currency;
    Core::Level::GlobalUpgradesManager* _upgrades;
    Core::Level::RenovateManager* _renovate;
    UI::GlobalUpgradesButton* _upgradesButton;
    UI::RenovateButton* _renovateButton;
    bool _mayRenovate;
    double _upgradesAgainAt = 0.0;
};
} // namespace Sim
