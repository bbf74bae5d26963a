/*
 * Rolls each customer's order: first a pet kind from those opened so far, then a count that
 * depends on that kind's machine. Initialize seeds the list of kinds with the first machine's and
 * subscribes to NewMachineUnlocked, which adds further ones. It needs Inject and an initialised
 * MachinesManager before it.
 */
#include "Core/Level/OrdersManager.h"

#include "Core/Level/MachinesManager.h"
#include "Engine/Container.h"
#include "Engine/Random.h"
#include "Utils/CollectionsExtensions.h"

#include <algorithm>

namespace Core::Level
{
void OrdersManager::Inject(Engine::Container& container)
{
    _machines = &container.Resolve<MachinesManager>();
    _random = &container.Resolve<Engine::Random>();
}

void OrdersManager::Initialize()
{
    _availableTypes.clear();
    // InitialMachineType throws when the level has no machine.
    if (!_machines->Machines().empty())
        _availableTypes.push_back(_machines->InitialMachineType());
    _unlocked = _machines->NewMachineUnlocked.SubscribeScoped([this] { UpdateAvailableTypesForOrder(); });
}

Order OrdersManager::CreateOrder()
{
    Order order;
    order.Type = RollType();
    order.Count = RollCount(order.Type);
    return order;
}

Data::MachineType OrdersManager::RollType()
{
    _freeTypes.clear();
    for (Data::MachineType type : _availableTypes)
        if (_machines->HasFreeMachineFor(type))
            _freeTypes.push_back(type);
    // Kinds with a free machine come first; when all are busy, any opened kind may be drawn, so
    // the customer still gets an order.
    if (!_freeTypes.empty())
        return Utils::CollectionsExtensions::Random(_freeTypes, *_random);
    return Utils::CollectionsExtensions::Random(_availableTypes, *_random);
}

std::int32_t OrdersManager::RollCount(Data::MachineType type)
{
    std::int32_t level = 0;
    // Only the first machine of the kind sets the level, even when there are several.
    for (const auto& machine : _machines->Machines())
        if (machine->Type() == type)
        {
            level = machine->Upgrades().Level();
            break;
        }
    int max = 2;
    if (level >= 10 && level <= 29)
        max = 3;
    else if (level >= 31)
        max = 4;
    // The upper bound is exclusive: level 15 gives max 3 and so 1 or 2 pets, level 35 gives max 4
    // and so 1 to 3.
    return _random->Range(1, max);
}

void OrdersManager::UpdateAvailableTypesForOrder()
{
    // Each kind is added once, so two machines of one kind do not double its chance in the draw.
    for (const auto& machine : _machines->Machines())
        if (machine->Upgrades().Level() > 0 &&
            std::ranges::find(_availableTypes, machine->Type()) == _availableTypes.end())
            _availableTypes.push_back(machine->Type());
}
} // namespace Core::Level
