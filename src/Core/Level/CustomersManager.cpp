/*
 * Brings customers into the level and answers queries about them. Tick creates one when the
 * interval has passed and a seat is free. A customer reports its own end through Destroyed, which
 * moves it to a holding list that the next Tick empties. The queries walk the active list from the
 * oldest customer on.
 */
#include "Core/Level/CustomersManager.h"

#include "Core/Level/MachinesManager.h"
#include "Core/Level/SeatsManager.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/Random.h"
#include "Utils/CollectionsExtensions.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Level
{
void CustomersManager::Inject(Engine::Container& container)
{
    _factory = &container.Resolve<Customer::Factory>();
    _seats = &container.Resolve<SeatsManager>();
    _machines = &container.Resolve<MachinesManager>();
    _clock = &container.Resolve<Engine::Clock>();
    _random = &container.Resolve<Engine::Random>();
}

void CustomersManager::Tick()
{
    // Done before the early return so that ended customers are freed even on ticks that spawn
    // nobody.
    _gone.clear();
    if (!_clock->HasReached(_nextSpawnTime) || !_seats->HasFreeSeats())
        return;
    Engine::Transform& spawnPoint = *Utils::CollectionsExtensions::Random(_spawnPoints, *_random);
    Seat& seat = _seats->TakeFreeSeat();
    auto customer = _factory->Create(spawnPoint, seat);
    Customer& created = *customer;
    _customers.push_back(std::move(customer));
    // Subscribed before Initialize, so an end raised while the visit starts is not missed.
    created.Destroyed.Subscribe([this](Customer& gone) { OnDestroyed(gone); });
    created.Initialize();
    // Counted from the actual spawn: one at 10.2 allows the next from 10.7, and time spent waiting
    // for a seat earns no extra customers.
    _nextSpawnTime = _clock->Time() + SPAWN_INTERVAL;
}

void CustomersManager::OnDestroyed(Customer& customer)
{
    const auto it = std::ranges::find_if(_customers, [&customer](const auto& c) { return c.get() == &customer; });
    if (it == _customers.end())
        return;
    _gone.push_back(std::move(*it));
    _customers.erase(it);
}

bool CustomersManager::HasUnservedCustomers() const
{
    return std::ranges::any_of(_customers, [](const auto& c) { return !c->CurrentOrder() && c->AvailableToServe(); });
}

Customer& CustomersManager::GetUnservedCustomer() const
{
    for (const auto& customer : _customers)
        if (!customer->CurrentOrder() && customer->AvailableToServe())
            return *customer;
    throw std::logic_error("CustomersManager::GetUnservedCustomer: no unserved customer");
}

bool CustomersManager::HasCustomersWithOrder() const
{
    // Machines are not looked at here, so GetCustomerWithOrder can still return null when this is
    // true.
    return std::ranges::any_of(_customers, [](const auto& c) { return c->AvailableToExecuteOrder(); });
}

Customer* CustomersManager::GetCustomerWithOrder() const
{
    for (const auto& customer : _customers)
        if (customer->AvailableToExecuteOrder() && _machines->HasFreeMachineFor(customer->CurrentOrder()->Type))
            return customer.get();
    return nullptr;
}
} // namespace Core::Level
