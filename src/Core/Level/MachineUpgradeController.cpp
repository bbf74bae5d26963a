/*
 * Holds a machine's level, where 0 means not bought, and derives its prices, income and slots from
 * it and the balance data. TryUpgrade spends money, raises the level and delivers new slots in
 * boxes; Deserialize replays saved levels without spending. SubscribeToUI links the panel's
 * upgrade click to TryUpgrade until the panel reports Hided. Inject and then Initialize must run
 * first, as the other methods read the balance unchecked.
 */
#include "Core/Level/MachineUpgradeController.h"

#include "Core/Level/IMachinePanel.h"
#include "Core/Level/MachineGrade.h"
#include "Core/Level/MachineView.h"
#include "Data/Currency.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/Container.h"
#include "Engine/TaskOwner.h"
#include "Engine/Transform.h"

namespace Core::Level
{
void MachineUpgradeController::Inject(Engine::Container& container)
{
    _boxFactory = &container.Resolve<Box::Factory>();
    _ui = container.TryResolve<IMachinePanel>();
    _currency = &container.Resolve<Data::Currency>();
    _tasks = &container.Resolve<Engine::TaskOwner>();
}

void MachineUpgradeController::Initialize(const Data::MachineBalance& balance, Data::MachineType type)
{
    // Stored by value, so the caller's object need not outlive this call.
    _balance = balance;
    _type = type;
    if (_ui != nullptr)
        _hided = _ui->Hided().SubscribeScoped([this] { UnsubscribeToUI(); });
}

float MachineUpgradeController::ProduceTime() const
{
    // The stat acts as a speed and must not be zero: a base of 6 s with a stat of 2 gives 3 s.
    return _balance->ProduceTime() / _stats.Get(Data::StatType::ProduceTime);
}

Data::BigDecimal MachineUpgradeController::Income() const
{
    if (_level <= 0)
        return {};
    const auto stat = static_cast<double>(_stats.Get(Data::StatType::Income));
    // The stat is applied before CeilSmall: a base income of 3 with a stat of 4 passes 12 to it.
    return Data::BigDecimal::CeilSmall(_balance->Income(_level) * Data::BigDecimal(stat));
}

Data::BigDecimal MachineUpgradeController::UpgradePrice() const { return _balance->UpgradePrice(_level); }
Data::BigDecimal MachineUpgradeController::UpgradePriceForMaxLevel() const
{
    return _balance->UpgradePrice(MaxLevel());
}
std::int32_t MachineUpgradeController::MaxLevel() const { return _balance->MaxLevel(); }
bool MachineUpgradeController::IsMachineBonus() const { return _balance->IsMachineBonus(_level); }
bool MachineUpgradeController::IsProfitBonus() const { return _balance->IsProfitBonus(_level); }

bool MachineUpgradeController::CanUpgrade() const
{
    // Buying has its own price, apart from the upgrade prices. A balance exactly equal to the
    // price is enough.
    if (_level == 0)
        return _currency->Balance() >= _balance->UnlockPrice();
    if (IsMax())
        return false;
    return _currency->Balance() >= UpgradePrice();
}

MachineUIData MachineUpgradeController::UIData() const
{
    MachineUIData data;
    data.ProduceTime = ProduceTime();
    data.UnlockPrice = _balance->UnlockPrice();
    data.Income = Income();
    data.UpgradePrice = UpgradePrice();
    data.Level = _level;
    const Data::MachineBalance::StarsInfo stars = _balance->GetStarsProgress(_level);
    data.StarsCount = stars.StarsCount;
    data.FilledStarsCount = stars.FilledStarsCount;
    data.StarsProgress = stars.StarsProgress;
    data.IsGreenStars = stars.IsGreenStars;
    data.IsMax = IsMax();
    data.IsProfitBonus = IsProfitBonus();
    data.IsMachineBonus = IsMachineBonus();
    data.MachineName = Data::MachineTypeExtensions::ToName(_type);
    return data;
}

void MachineUpgradeController::SubscribeToUI()
{
    // A second tap while the panel is open must not make one click buy twice.
    if (_ui == nullptr || _upgradeClick.Active())
        return;
    _upgradeClick = _ui->UpgradeClick().SubscribeScoped([this] { TryUpgrade(); });
}

void MachineUpgradeController::UnsubscribeToUI() { _upgradeClick.Reset(); }

void MachineUpgradeController::DoubleIncome()
{
    // Doublings stack: after two profit bonuses the stat is four times its starting value.
    _stats.Set(Data::StatType::Income, [](float value) { return value * 2.0f; });
}

MachineGrade* MachineUpgradeController::FirstClosedGrade() const
{
    // A slot waiting in a box is still hidden, so without the InBox test a second bonus could pick
    // it again.
    for (MachineGrade* grade : _machineView->Grades())
        if (!grade->Unlocked() && !grade->InBox())
            return grade;
    return nullptr;
}

void MachineUpgradeController::PlaceBox(MachineGrade& grade)
{
    // Reserves the slot until the box's callback runs.
    grade.SetInBox(true);
    auto box = _boxFactory->Create(grade.GetTransform().Position());
    // The callback holds the controller and the slot by reference, so both must outlive the box,
    // which _boxes keeps.
    box->Initialize(
        [this, &grade]
        {
            grade.SetInBox(false);
            _tasks->Start(grade.Unlock(true));
        });
    _boxes.push_back(std::move(box));
}

void MachineUpgradeController::TryUpgrade()
{
    // Worked out before the level changes, so the sum spent is that of the step being bought.
    const Data::BigDecimal price = _level == 0 ? _balance->UnlockPrice() : UpgradePrice();
    if (_level == MaxLevel())
        return;
    // The last test before anything changes: a failed payment leaves level, slots and panel as
    // they were.
    if (!_currency->TryToSpend(price))
        return;
    if (_level == 0)
    {
        _level = 1;
        _machineView->Unlock();
        // The first slot comes with the purchase itself, without asking for a machine bonus.
        PlaceBox(*_machineView->Grades().front());
        if (_ui != nullptr)
            _ui->Hide();
        Unlocked.Raise();
    }
    else
    {
        // Raised before the bonus checks, which read _level: going from 9 to 10 grants the bonuses
        // of level 10.
        ++_level;
        if (IsProfitBonus())
            DoubleIncome();
        // Designer data opens no more slots than the machine has; a level beyond them opens none.
        if (IsMachineBonus())
            if (MachineGrade* grade = FirstClosedGrade())
                PlaceBox(*grade);
        if (_ui != nullptr)
            _ui->UpdateView(UIData(), _currency->Soft(), true);
        Upgraded.Raise();
    }
    // Done after the payment and the new level, so the notification answers for the next price and
    // the money left.
    _machineView->UpdateNotify(CanUpgrade());
    _machineView->PlayCoins();
}

void MachineUpgradeController::Deserialize(std::int32_t level)
{
    // A machine saved as not bought stays locked and raises no event.
    if (level <= 0)
        return;
    _machineView->Unlock();
    _tasks->Start(_machineView->Grades().front()->Unlock(false));
    // Each level is visited because bonuses add up: with profit bonuses at 2 and 3, a saved level
    // 3 doubles income twice. The doublings go on top of the current stat, so this is to run once
    // on a fresh controller.
    for (std::int32_t i = 1; i <= level; ++i)
    {
        _level = i;
        if (_balance->IsProfitBonus(i))
            DoubleIncome();
        if (_balance->IsMachineBonus(i))
            if (MachineGrade* grade = FirstClosedGrade())
                _tasks->Start(grade->Unlock(false));
    }
    // Raised once however many levels were replayed; Upgraded stays silent.
    Unlocked.Raise();
}
} // namespace Core::Level
