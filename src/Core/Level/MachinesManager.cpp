/*
 * Creates one Machine for each pair of view and balance and answers questions about them as a
 * group. Inject must come before Initialize, which needs the factory and fills _machines; until
 * then the queries, Serialize and Deserialize work on an empty list. The unlock and upgrade events
 * of the single machines are passed on as two events for the whole level.
 */
#include "Core/Level/MachinesManager.h"

#include "Core/Level/MachineView.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Level
{
namespace
{
// Nothing reads this object; constructing it during static initialisation is its whole use.
const Data::SaveDataRegistry::Registration<MachinesManager::SaveData> REGISTERED;
} // namespace

MachinesManager::MachinesManager(std::vector<MachineView*> views, std::vector<Data::MachineBalance> balances)
    : _views(std::move(views)), _balances(std::move(balances))
{
    // Initialize uses one index for both lists, so 3 views with 2 balances must be refused here.
    if (_views.size() != _balances.size())
        throw std::invalid_argument("MachinesManager: " + std::to_string(_views.size()) + " machines but " +
                                    std::to_string(_balances.size()) + " balances");
}

void MachinesManager::Inject(Engine::Container& container) { _factory = &container.Resolve<Machine::Factory>(); }

void MachinesManager::Initialize()
{
    for (std::size_t i = 0; i < _views.size(); ++i)
    {
        auto machine = _factory->Create(*_views[i]);
        // The balance is applied before the subscriptions are made, so events raised while it is
        // applied are not passed on.
        machine->Initialize(_balances[i]);
        _subscriptions.push_back(machine->Upgrades().Unlocked.SubscribeScoped([this] { NewMachineUnlocked.Raise(); }));
        _subscriptions.push_back(machine->Upgrades().Upgraded.SubscribeScoped([this] { AnyMachineUpgraded.Raise(); }));
        // Moved last, because the local pointer is null afterwards.
        _machines.push_back(std::move(machine));
    }
}

Data::MachineType MachinesManager::InitialMachineType() const
{
    if (_machines.empty())
        throw std::logic_error("MachinesManager::InitialMachineType: the level has no machine");
    return _machines.front()->Type();
}

bool MachinesManager::HasFreeMachineFor(Data::MachineType type) const
{
    return std::ranges::any_of(_machines, [type](const auto& m) { return m->Type() == type && m->IsFree(); });
}

Machine& MachinesManager::GetFreeMachineFor(Data::MachineType type) const
{
    for (const auto& machine : _machines)
        if (machine->Type() == type && machine->IsFree())
            return *machine;
    throw std::logic_error("MachinesManager::GetFreeMachineFor: no free machine");
}

Data::BigDecimal MachinesManager::TotalIncome() const
{
    Data::BigDecimal total;
    for (const auto& machine : _machines)
        total += machine->Upgrades().Income();
    return total;
}

std::unique_ptr<Data::ISaveData> MachinesManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    // Levels are stored by position alone, so changing the order of the machines would give saved
    // levels to the wrong ones.
    for (const auto& machine : _machines)
        record->MachineLevels.push_back(machine->Upgrades().Level());
    return record;
}

void MachinesManager::Deserialize(const Data::ISaveData* saveData)
{
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    // A null pointer and a record of another type both end here and leave the levels as they are.
    if (record == nullptr)
        return;
    // Stops at the shorter list: with 3 machines and 2 saved levels the third machine is left
    // alone, and surplus levels are ignored.
    for (std::size_t i = 0; i < _machines.size() && i < record->MachineLevels.size(); ++i)
        _machines[i]->Upgrades().Deserialize(record->MachineLevels[i]);
}
} // namespace Core::Level
