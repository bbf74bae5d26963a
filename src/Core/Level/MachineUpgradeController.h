#pragma once

#include "Core/Level/Box.h"
#include "Core/Level/MachineUIData.h"
#include "Data/BigDecimal.h"
#include "Data/MachineBalance.h"
#include "Data/MachineType.h"
#include "Data/Stats.h"
#include "Engine/Event.h"
#include "Engine/Factory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Data
{
class Currency;
} // namespace Data

namespace Engine
{
class Container;
class TaskOwner;
} // namespace Engine

namespace Core::Level
{
class IMachinePanel;
class MachineGrade;
class MachineView;

// A machine's level and stats: buying and upgrading it, and what it earns and costs.
class MachineUpgradeController
{
public:
    using Factory = Engine::Factory<MachineUpgradeController, MachineView&>;

    explicit MachineUpgradeController(MachineView& view) : _machineView(&view) {}
    MachineUpgradeController(const MachineUpgradeController&) = delete;
    MachineUpgradeController& operator=(const MachineUpgradeController&) = delete;

    void Inject(Engine::Container& container);
    void Initialize(const Data::MachineBalance& balance, Data::MachineType type);

    std::int32_t Level() const { return _level; }
    Data::Stats& Stats() { return _stats; }
    const Data::Stats& Stats() const { return _stats; }
    float ProduceTime() const;
    // Zero while locked.
    Data::BigDecimal Income() const;
    Data::BigDecimal UpgradePrice() const;
    Data::BigDecimal UpgradePriceForMaxLevel() const;
    std::int32_t MaxLevel() const;
    bool IsMax() const { return _level == MaxLevel(); }
    bool IsMachineBonus() const;
    bool IsProfitBonus() const;
    bool CanUpgrade() const;
    MachineUIData UIData() const;

    // Buys the machine or its next level when the wallet allows; silent otherwise.
    void TryUpgrade();
    void SubscribeToUI();
    void UnsubscribeToUI();
    // Replays a saved level without boxes or animations.
    void Deserialize(std::int32_t level);

    // After each purchase from level 1 upward.
    Engine::Event<> Upgraded;
    // After the machine is bought, and after a saved bought level is restored.
    Engine::Event<> Unlocked;

private:
    void DoubleIncome();
    MachineGrade* FirstClosedGrade() const;
    void PlaceBox(MachineGrade& grade);

    MachineView* _machineView;
    std::optional<Data::MachineBalance> _balance;
    Data::MachineType _type = Data::MachineType::Cat;
    std::int32_t _level = 0;
    Data::Stats _stats{Data::StatType::Income, Data::StatType::ProduceTime};
    std::vector<std::unique_ptr<Box>> _boxes;
    Box::Factory* _boxFactory = nullptr;
    IMachinePanel* _ui = nullptr;
    Data::Currency* _currency = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
    Engine::Subscription _hided;
    Engine::Subscription _upgradeClick;
};
} // namespace Core::Level
