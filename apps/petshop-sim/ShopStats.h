#pragma once

#include "Data/BigDecimal.h"
#include "Engine/Event.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine
{
class Container;
}

namespace Core::Level
{
class Customer;
class CustomersManager;
class MachinesManager;
} // namespace Core::Level

namespace Data
{
class Currency;
}

namespace Sim
{
// What a level has done since it was watched: money earned, customers served and pets sold.
class ShopStats
{
public:
    explicit ShopStats(Engine::Container& level);
    ShopStats(const ShopStats&) = delete;
    ShopStats& operator=(const ShopStats&) = delete;

    // Once a frame: follows the customers' orders; an order counts as served when its last pet is handed over.
    void Poll();

    const Data::BigDecimal& Earned() const { return _earned; }
    std::int64_t CustomersServed() const { return _customersServed; }
    std::int64_t PetsSold() const { return _petsSold; }

    const Data::BigDecimal& Balance() const;
    Data::BigDecimal TotalIncome() const;
    std::vector<std::int32_t> MachineLevels() const;
    std::vector<std::int32_t> MachineMaxLevels() const;
    // False for a level without machines.
    bool AllMachinesMax() const;

private:
    void OnSoftChanged(const Data::BigDecimal& balance);
    void OnCustomerLeft(Core::Level::Customer& customer);

    Data::Currency& _currency;
    Core::Level::CustomersManager& _customers;
    Core::Level::MachinesManager& _machines;
    Data::BigDecimal _lastBalance;
    Data::BigDecimal _earned;
    std::int64_t _customersServed = 0;
    std::int64_t _petsSold = 0;
    Engine::Subscription _softChanged;
    struct Visit
    {
        Engine::Subscription Left;
        std::int32_t PetsToCome = 0;
        bool Ordered = false;
    };
    std::unordered_map<Core::Level::Customer*, Visit> _present;
};
} // namespace Sim
