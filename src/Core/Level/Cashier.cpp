/*
 * Runs a cashier as a small state machine: a tick on a sleeping cashier starts one of two
 * coroutines, and the coroutine puts it back to sleep at its end. Serving walks to a new customer
 * and takes the order; executing claims one part of an order and a machine slot, carries the pet
 * over and collects its price. Inject must come before Initialize and Tick, which use what it
 * resolves. Audio and labels are optional, so they are tested before use.
 */
#include "Core/Level/Cashier.h"

#include "Common/AudioManager.h"
#include "Core/Level/Animal.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/Customer.h"
#include "Core/Level/CustomersManager.h"
#include "Core/Level/IUnitLabels.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/TaskOwner.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void Cashier::Inject(Engine::Container& container)
{
    _customers = &container.Resolve<CustomersManager>();
    _machines = &container.Resolve<MachinesManager>();
    _currency = &container.Resolve<Data::Currency>();
    _audio = container.TryResolve<Common::AudioManager>();
    _labels = container.TryResolve<ILabelPool<ICashierLabel>>();
    _random = &container.Resolve<Engine::Random>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
    container.InjectInto(*_view);
}

void Cashier::Initialize()
{
    _view->Owner().SetActive(true);
    _view->SetSpeed([this] { return Speed(); });
    SetCurrentState(State::Sleeping);
    if (_labels != nullptr)
        _label = &_labels->Spawn(_view->GetTransform());
}

// A repeated state returns early, so the view hears of real changes alone.
void Cashier::SetCurrentState(State state)
{
    if (state == _state)
        return;
    _state = state;
    if (state == State::Sleeping)
        _view->TryToSleep();
    else
        _view->WakeUp();
}

bool Cashier::IsProceed(Data::StatType stat)
{
    const float value = _stats.Get(stat);
    // The threshold is the stat less 1: a stat of 1.0 gives 0 and one of 2.0 gives 1.0.
    return _random->Value() < value - 1.0f;
}

void Cashier::ActiveBoostFX(bool isActive) { _view->ActiveBoostFX(isActive); }

Engine::Transform& Cashier::Hat() const { return _view->Hat(); }
Engine::Transform& Cashier::Hand() const { return _view->Hand(); }

void Cashier::Tick()
{
    if (_state != State::Sleeping)
        return;
    // New customers come before open orders, so an order is fetched when nobody waits to be
    // served.
    if (_customers->HasUnservedCustomers())
        _tasks->Start(Serve());
    else if (_customers->HasCustomersWithOrder())
        _tasks->Start(ExecuteOrder());
}

Engine::Task<> Cashier::Serve()
{
    SetCurrentState(State::Serving);
    Customer& customer = _customers->GetUnservedCustomer();
    // Claimed before the first wait, or another cashier could pick the same customer during the
    // walk.
    customer.MarkAsServed();
    co_await _view->MoveTo(customer.OrderPoint());
    if (_label != nullptr)
        _label->ShowProgress(static_cast<float>(SERVE_DURATION));
    co_await Engine::Delay(SERVE_DURATION);
    customer.TakeOrder();
    if (_audio != nullptr)
        _audio->PlayTakeOrder();
    SetCurrentState(State::Sleeping);
}

Engine::Task<> Cashier::ExecuteOrder()
{
    Customer* customer = _customers->GetCustomerWithOrder();
    if (customer == nullptr)
    {
        SetCurrentState(State::Sleeping);
        co_return;
    }
    // The state, the part of the order and the slot are all claimed ahead of the walk, which keeps
    // other cashiers off the same work.
    SetCurrentState(State::ExecutingOrder);
    customer->MarkPartOfOrderAsInWork();
    Machine& machine = _machines->GetFreeMachineFor(customer->CurrentOrder()->Type);
    MachineGrade& slot = machine.GetFreeMachineGrade();
    slot.Take();

    co_await _view->MoveTo(slot.ExecutingPoint());
    // Two separate draws on arrival, so a pet can come out both instant and perfect.
    const bool instant = IsProceed(Data::StatType::InstantProduce);
    const bool perfect = IsProceed(Data::StatType::PerfectProduce);
    // The production time is divided by the instant stat, not by the production time stat.
    const float amplifier = _stats.Get(Data::StatType::InstantProduce);
    if (instant)
    {
        _view->PlayInstantFX();
        if (_audio != nullptr)
            _audio->PlayInstantProduce();
    }
    else
    {
        slot.PlayProduce();
        if (_label != nullptr)
            _label->ShowProgress(machine.ProduceTime() / amplifier);
    }
    Animal* animal = co_await machine.Produce(instant, perfect, amplifier);
    slot.StopProduce();
    // The pet leaves for the hands before the slot is freed for the next cashier.
    _view->TakeAnimal(*animal);
    slot.Free();
    if (perfect)
    {
        _view->PlayPerfectFX();
        if (_audio != nullptr)
            _audio->PlayPerfectProduce();
    }

    co_await _view->MoveTo(customer->OrderPoint());
    // The last part clears the order and lets the customer leave, so the customer is not used
    // after this line.
    customer->ReceivePartOfOrder();
    animal->ShowPriceOnLabel();
    _currency->Add(animal->Price());
    // Returned last, because the label and the payment still need the pet.
    machine.ReturnAnimal(*animal);
    SetCurrentState(State::Sleeping);
}
} // namespace Core::Level
