/*
 * Gathers a level's figures in two ways: income arrives through the currency's change event, while
 * customers and pets are worked out by comparing each customer's order with what the previous poll
 * saw. A record per present customer holds that earlier state, and the customer's own destruction
 * event removes it. Machine figures and the balance are not stored but read from the level when
 * asked for.
 */
#include "petshop-sim/ShopStats.h"

#include "Core/Level/Customer.h"
#include "Core/Level/CustomersManager.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"

#include <algorithm>

namespace Sim
{
// The starting balance is the baseline, so money already there does not count as earned. _currency
// must stay declared before _lastBalance, which is initialised from it.
ShopStats::ShopStats(Engine::Container& level)
    : _currency(level.Resolve<Data::Currency>()), _customers(level.Resolve<Core::Level::CustomersManager>()),
      _machines(level.Resolve<Core::Level::MachinesManager>()), _lastBalance(_currency.Soft())
{
    // The money earned sums every rise of the balance, so it reads the exact value at each change.
    _softChanged =
        _currency.SoftChanged.SubscribeScoped([this](const Data::SoftBalance& soft) { OnSoftChanged(soft.Value()); });
}

void ShopStats::OnSoftChanged(const Data::BigDecimal& balance)
{
    if (balance > _lastBalance)
        _earned += balance - _lastBalance;
    // The baseline follows falls too: 100, then 40, then 70 counts 30 as earned.
    _lastBalance = balance;
}

void ShopStats::Poll()
{
    for (const auto& customer : _customers.Customers())
    {
        Core::Level::Customer* c = customer.get();
        auto it = _present.find(c);
        if (it == _present.end())
            it = _present
                     .emplace(c, Visit{c->Destroyed.SubscribeScoped([this](Core::Level::Customer& gone)
                                                                    { OnCustomerLeft(gone); })})
                     .first;
        Visit& visit = it->second;
        if (const auto& order = c->CurrentOrder())
        {
            // An order first seen with 3 pets and next with 2 adds 1; when it then ends, the
            // remaining 2 are added, making 3. The first sight of an order only records its count.
            if (visit.Ordered)
                _petsSold += visit.PetsToCome - order->Count;
            visit.PetsToCome = order->Count;
            visit.Ordered = true;
        }
        else if (visit.Ordered)
        {
            // The last pet came with the order's end.
            _petsSold += visit.PetsToCome;
            ++_customersServed;
            // Cleared so that the same order is not counted again on the next poll, and a new one
            // starts from its own count.
            visit.Ordered = false;
        }
    }
}

// Its record goes with it, so a later customer made at the same address starts afresh.
void ShopStats::OnCustomerLeft(Core::Level::Customer& customer) { _present.erase(&customer); }

const Data::BigDecimal& ShopStats::Balance() const { return _currency.Soft(); }

Data::BigDecimal ShopStats::TotalIncome() const { return _machines.TotalIncome(); }

std::vector<std::int32_t> ShopStats::MachineLevels() const
{
    std::vector<std::int32_t> levels;
    for (const auto& machine : _machines.Machines())
        levels.push_back(machine->Upgrades().Level());
    return levels;
}

std::vector<std::int32_t> ShopStats::MachineMaxLevels() const
{
    std::vector<std::int32_t> levels;
    for (const auto& machine : _machines.Machines())
        levels.push_back(machine->Upgrades().MaxLevel());
    return levels;
}

bool ShopStats::AllMachinesMax() const
{
    const auto& machines = _machines.Machines();
    // all_of holds for an empty range, so a level without machines needs its own test.
    return !machines.empty() &&
           std::ranges::all_of(machines, [](const auto& machine) { return machine->Upgrades().IsMax(); });
}
} // namespace Sim
