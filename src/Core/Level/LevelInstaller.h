#pragma once

#include "Common/IInstaller.h"
#include "Data/GlobalUpgradesData.h"
#include "Data/MachineBalance.h"
#include "Engine/Component.h"

#include <cstddef>
#include <vector>

namespace Engine
{
class ComponentRegistry;
class Template;
class Transform;
} // namespace Engine

namespace Core::Level
{
class CashierView;
class InvestorView;
class LootBoxesGiftView;
class MachineView;
class NavigationFloor;
class SeatView;

// The part of a level container that is this level's own: its floor, seats, cashiers, spawn
// points, machines and every game manager.
class LevelInstaller : public Engine::Component, public Common::IInstaller
{
public:
    static constexpr std::size_t ANIMALS_POOL_SIZE = 5;

    // Scene files: "navigationFloor" (path), "seats", "cashiers" (the player's first) and
    // "customersSpawnPoints" (paths, one or more each), "animalTemplate" (template name),
    // "machines" (paths of machine views, in level order) with "machineBalances" (one balance
    // object per machine, same order), "globalUpgrades" (the store-wide upgrades, optional; see
    // Data::GlobalUpgradesData::FromJson), "investor" and "gift" (paths of the investor's figure and of the loot-box
    // gift, optional).
    static void Register(Engine::ComponentRegistry& registry);

    void InstallBindings(Engine::Container& container) override;

    const std::vector<SeatView*>& Seats() const { return _seats; }
    const std::vector<CashierView*>& Cashiers() const { return _cashiers; }
    const std::vector<Engine::Transform*>& CustomersSpawnPoints() const { return _customersSpawnPoints; }

private:
    NavigationFloor* _navigationFloor = nullptr;
    std::vector<SeatView*> _seats;
    std::vector<CashierView*> _cashiers;
    std::vector<Engine::Transform*> _customersSpawnPoints;
    const Engine::Template* _animalTemplate = nullptr;
    std::vector<MachineView*> _machines;
    std::vector<Data::MachineBalance> _machineBalances;
    Data::GlobalUpgradesData _globalUpgrades;
    InvestorView* _investor = nullptr;
    LootBoxesGiftView* _gift = nullptr;
};
} // namespace Core::Level
