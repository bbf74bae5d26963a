/*
 * Plays a customer's visit as one coroutine: walk to the seat, wait, walk back and disappear. The
 * order field is the signal between the visit and the cashiers: TakeOrder fills it, and
 * ReceivePartOfOrder empties it with the last pet.
 */
#include "Core/Level/Customer.h"

#include "Core/Level/ITipsLeaver.h"
#include "Core/Level/IUnitLabels.h"
#include "Core/Level/OrdersManager.h"
#include "Core/Level/Seat.h"
#include "Engine/Container.h"
#include "Engine/TaskOwner.h"
#include "Engine/Transform.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void Customer::Inject(Engine::Container& container)
{
    _pool = &container.Resolve<CustomerView::Pool>();
    _labels = container.TryResolve<ILabelPool<ICustomerLabel>>();
    _orders = &container.Resolve<OrdersManager>();
    _tips = container.TryResolve<ITipsLeaver>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
}

void Customer::Initialize()
{
    // Taken before the walk starts, so the seat is held on the way; Visit frees it.
    _seat->Take();
    _view = &_pool->Spawn();
    _view->GetTransform().SetPosition(_spawnPoint->Position());
    _view->SetSpeed([] { return CUSTOMER_SPEED; });
    if (_labels != nullptr)
        _label = &_labels->Spawn(_view->GetTransform());
    _tasks->Start(Visit());
}

Engine::Task<> Customer::Visit()
{
    co_await _view->MoveTo(_seat->CustomerPoint());
    _availableToServe = true;
    // The first wait ends when an order exists, the second when it is gone again.
    co_await Engine::WaitWhile([this] { return !_order.has_value(); });
    co_await Engine::WaitUntil([this] { return !_order.has_value(); });
    if (_tips != nullptr)
        _tips->TryLeaveTips(_seat->TipsPoint());
    _seat->Free();
    co_await _view->MoveTo(*_spawnPoint);
    _pool->Despawn(*_view);
    if (_label != nullptr)
        _labels->Despawn(*_label);
    // The pool may hand the view to another customer, so the pointers are dropped.
    _view = nullptr;
    _label = nullptr;
    // The last thing of the visit: a subscriber may destroy this customer.
    Destroyed.Raise(*this);
}

void Customer::TakeOrder()
{
    _order = _orders->CreateOrder();
    if (_label != nullptr)
        _label->ShowOrder(*_order);
}

void Customer::ReceivePartOfOrder()
{
    if (!_order)
        return;
    --_order->Count;
    --_partsInWork;
    // Updated before the reset, while the count can still be read. An order of 2 shows 1, then 0,
    // and is then cleared.
    if (_label != nullptr)
        _label->UpdateOrderCount(_order->Count);
    if (_order->Count <= 0)
        _order.reset();
}

Engine::Transform& Customer::OrderPoint() const { return _seat->OrderPoint(); }
} // namespace Core::Level
