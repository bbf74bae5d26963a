#pragma once

#include "Core/Level/Customer.h"
#include "Engine/ITickable.h"

#include <memory>
#include <vector>

namespace Engine
{
class Clock;
class Container;
class Random;
class Transform;
} // namespace Engine

namespace Core::Level
{
class MachinesManager;
class SeatsManager;

// Spawns a customer whenever an unlocked seat is free, at most one each half second, and keeps
// the present customers in spawn order for the cashiers.
class CustomersManager final : public Engine::ITickable
{
public:
    static constexpr double SPAWN_INTERVAL = 0.5;

    explicit CustomersManager(std::vector<Engine::Transform*> spawnPoints) : _spawnPoints(std::move(spawnPoints)) {}

    void Inject(Engine::Container& container);
    void Tick() override;

    bool HasUnservedCustomers() const;
    // Call only when HasUnservedCustomers().
    Customer& GetUnservedCustomer() const;
    bool HasCustomersWithOrder() const;
    // The first customer with pets nobody fetches whose kind has a free machine slot, if any.
    Customer* GetCustomerWithOrder() const;

    const std::vector<std::unique_ptr<Customer>>& Customers() const { return _customers; }

private:
    void OnDestroyed(Customer& customer);

    std::vector<Engine::Transform*> _spawnPoints;
    std::vector<std::unique_ptr<Customer>> _customers;
    // Customers whose visit has ended, destroyed at the next tick: they are still raising their
    // notification when they leave the list.
    std::vector<std::unique_ptr<Customer>> _gone;
    double _nextSpawnTime = 0.0;
    Customer::Factory* _factory = nullptr;
    SeatsManager* _seats = nullptr;
    MachinesManager* _machines = nullptr;
    Engine::Clock* _clock = nullptr;
    Engine::Random* _random = nullptr;
};
} // namespace Core::Level
