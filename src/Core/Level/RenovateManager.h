#pragma once

#include "Data/BigDecimal.h"
#include "Data/SoftBalance.h"
#include "Engine/Event.h"
#include "Engine/IDisposable.h"
#include "Engine/IInitializable.h"

namespace Data
{
class Currency;
} // namespace Data

namespace Engine
{
class Container;
} // namespace Engine

namespace Core::Level
{
class IRenovateButton;
class IRenovateScreen;
class LoadLevelManager;
class LootBoxesManager;
class MachinesManager;

// The way out of a level: once every machine stands at its maximum the player pays the renovation price, gets the
// next level's loot boxes and moves on to it.
class RenovateManager final : public Engine::IInitializable, public Engine::IDisposable
{
public:
    // The price is the machines' cost to their maximum, times this.
    static constexpr float PRICE_FACTOR = 1.2f;

    // The wallet, the machines and the loot boxes; the level loader, the screen and its button when there are.
    void Inject(Engine::Container& container);
    // Listens to the wallet, the screen and the machines, then shows the current state.
    void Initialize() override;
    void Dispose() override;

    // Every machine stands at its maximum level.
    bool CanRenovateByLevel() const;
    // Every machine's price to its maximum level, summed, times PRICE_FACTOR; worked out afresh each time.
    Data::BigDecimal RenovatePrice() const;
    bool CanRenovate() const;

    // The player confirmed: pays, adds the next level's loot boxes and moves on. Nothing happens when the wallet
    // refuses, or while a level is loading (a second press during the swap would pay twice for one move).
    void OnRenovateClicked();
    // Brings the screen and the button up to date with this balance.
    void OnSoftChanged(const Data::SoftBalance& money);

    // Raised once the price is paid, before the next level loads.
    Engine::Event<> Renovated;

private:
    Data::Currency* _currency = nullptr;
    MachinesManager* _machines = nullptr;
    LootBoxesManager* _lootBoxes = nullptr;
    LoadLevelManager* _levels = nullptr;
    IRenovateScreen* _screen = nullptr;
    IRenovateButton* _button = nullptr;
    Engine::Subscription _softChanged;
    Engine::Subscription _renovateClicked;
    Engine::Subscription _machineUpgraded;
};
} // namespace Core::Level
