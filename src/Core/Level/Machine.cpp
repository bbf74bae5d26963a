/*
 * Connects one machine's view, its upgrade controller, the shared animal pool and the optional
 * panel. Balance changes refresh the panel's money and the view's notification; a tap opens the
 * panel and links its upgrade click to the controller. Inject must come before Initialize, which
 * creates the controller that prices, times and stats are read from.
 */
#include "Core/Level/Machine.h"

#include "Core/Level/IMachinePanel.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineView.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/TweenManager.h"
#include "Engine/Wait.h"

#include <algorithm>
#include <stdexcept>

namespace Core::Level
{
void Machine::Inject(Engine::Container& container)
{
    _animals = &container.Resolve<Animal::Pool>();
    _upgradesFactory = &container.Resolve<MachineUpgradeController::Factory>();
    _ui = container.TryResolve<IMachinePanel>();
    _currency = &container.Resolve<Data::Currency>();
    _view->SetTweens(container.Resolve<Engine::TweenManager>());
}

void Machine::Initialize(const Data::MachineBalance& balance)
{
    _clicked = _view->Clicked.SubscribeScoped([this] { OnClicked(); });
    // Made before the balance subscription, because OnSoftChanged asks it whether an upgrade is
    // affordable.
    _upgrades = _upgradesFactory->Create(*_view);
    _upgrades->Initialize(balance, _view->Type());
    _softChanged =
        _currency->SoftChanged.SubscribeScoped([this](const Data::SoftBalance& soft) { OnSoftChanged(soft); });
    // Sets the notification and the panel's money now rather than at the first balance change.
    OnSoftChanged(_currency->Balance());
}

void Machine::OnSoftChanged(const Data::SoftBalance& balance)
{
    if (_ui != nullptr)
        _ui->UpdateMoney(balance);
    _view->UpdateNotify(_upgrades->CanUpgrade());
}

void Machine::OnClicked()
{
    if (_ui == nullptr)
        return;
    // The upgrade click is linked only when Show reports true, so a refused panel cannot buy for
    // this machine.
    if (_ui->Show(ViewTransform(), _view->Position(), _upgrades->UIData(), _currency->Soft()))
        _upgrades->SubscribeToUI();
}

Engine::Task<Animal*> Machine::Produce(bool instant, bool perfect, float produceTimeAmplifier)
{
    if (!instant)
        co_await Engine::Delay(ProduceTime() / produceTimeAmplifier);
    Animal& animal = _animals->Spawn(Type());
    // Income is read after the wait, so an upgrade bought meanwhile counts. An income of 10 gives
    // a perfect pet a price of 50.
    animal.SetPrice(_upgrades->Income() * Data::BigDecimal(perfect ? PERFECT_FACTOR : 1.0));
    co_return &animal;
}

void Machine::ReturnAnimal(Animal& animal) { _animals->Despawn(animal); }

MachineGrade& Machine::GetFreeMachineGrade() const
{
    for (MachineGrade* grade : _view->Grades())
        if (grade->IsFree())
            return *grade;
    throw std::logic_error("Machine::GetFreeMachineGrade: no free grade");
}

void Machine::ActiveBoostFX(bool isActive) { _view->ActiveBoostFX(isActive); }

Data::MachineType Machine::Type() const { return _view->Type(); }
Engine::Transform& Machine::ViewTransform() const { return _view->GetTransform(); }

bool Machine::IsFree() const
{
    return std::ranges::any_of(_view->Grades(), [](const MachineGrade* grade) { return grade->IsFree(); });
}
} // namespace Core::Level
