#pragma once

#include "Core/Level/CustomerView.h"
#include "Core/Level/Order.h"
#include "Engine/Event.h"
#include "Engine/Factory.h"
#include "Engine/Task.h"

#include <cstdint>
#include <optional>

namespace Engine
{
class Container;
class TaskOwner;
class Transform;
} // namespace Engine

namespace Core::Level
{
class ICustomerLabel;
class ITipsLeaver;
class OrdersManager;
class Seat;
template <typename Label> class ILabelPool;

// One visit: walks in to its seat, waits for its order to be taken and filled, frees the seat and
// walks out the way it came.
class Customer
{
public:
    using Factory = Engine::Factory<Customer, Engine::Transform&, Seat&>;

    static constexpr float CUSTOMER_SPEED = 4.0f;

    Customer(Engine::Transform& spawnPoint, Seat& seat) : _spawnPoint(&spawnPoint), _seat(&seat) {}
    Customer(const Customer&) = delete;
    Customer& operator=(const Customer&) = delete;

    void Inject(Engine::Container& container);
    // Takes the seat and starts the visit.
    void Initialize();

    void MarkAsServed() { _availableToServe = false; }
    void TakeOrder();
    void MarkPartOfOrderAsInWork() { ++_partsInWork; }
    // One pet handed over; the last one ends the order.
    void ReceivePartOfOrder();

    bool AvailableToServe() const { return _availableToServe; }
    bool AvailableToExecuteOrder() const { return _order && _partsInWork < _order->Count; }
    const std::optional<Order>& CurrentOrder() const { return _order; }
    std::int32_t PartsInWork() const { return _partsInWork; }
    Engine::Transform& OrderPoint() const;
    Seat& GetSeat() const { return *_seat; }
    CustomerView* View() const { return _view; }

    // Raised once when the visit has ended and the body is back in its pool.
    Engine::Event<Customer&> Destroyed;

private:
    Engine::Task<> Visit();

    Engine::Transform* _spawnPoint;
    Seat* _seat;
    std::optional<Order> _order;
    bool _availableToServe = false;
    std::int32_t _partsInWork = 0;
    CustomerView* _view = nullptr;
    ICustomerLabel* _label = nullptr;
    CustomerView::Pool* _pool = nullptr;
    ILabelPool<ICustomerLabel>* _labels = nullptr;
    OrdersManager* _orders = nullptr;
    ITipsLeaver* _tips = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
};
} // namespace Core::Level
