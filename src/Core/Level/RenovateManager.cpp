/*
 * Works out whether the player may leave the level, keeps the screen and button up to date with
 * it, and carries out the paid move. Wallet changes and machine upgrades both lead to
 * OnSoftChanged, which recomputes price and readiness from scratch, while a click on the screen
 * leads to OnRenovateClicked. Inject must run before Initialize, which uses the wallet and the
 * machines without a null check, and Dispose ends the subscriptions, whose handlers capture this
 * object.
 */
#include "Core/Level/RenovateManager.h"

#include "Core/Level/IRenovateButton.h"
#include "Core/Level/IRenovateScreen.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"

#include <algorithm>

namespace Core::Level
{
void RenovateManager::Inject(Engine::Container& container)
{
    _currency = &container.Resolve<Data::Currency>();
    _machines = &container.Resolve<MachinesManager>();
    _lootBoxes = &container.Resolve<LootBoxesManager>();
    // These three may be null, so the code below tests them before use.
    _levels = container.TryResolve<LoadLevelManager>();
    _screen = container.TryResolve<IRenovateScreen>();
    _button = container.TryResolve<IRenovateButton>();
}

void RenovateManager::Initialize()
{
    _softChanged =
        _currency->SoftChanged.SubscribeScoped([this](const Data::SoftBalance& money) { OnSoftChanged(money); });
    if (_screen != nullptr)
        _renovateClicked = _screen->RenovateClicked().SubscribeScoped([this] { OnRenovateClicked(); });
    // An upgrade can change the level condition, so the views are refreshed with the current
    // balance apart from any wallet event.
    _machineUpgraded = _machines->AnyMachineUpgraded.SubscribeScoped([this] { OnSoftChanged(_currency->Balance()); });
    OnSoftChanged(_currency->Balance());
}

void RenovateManager::Dispose()
{
    _softChanged.Reset();
    _renovateClicked.Reset();
    _machineUpgraded.Reset();
}

bool RenovateManager::CanRenovateByLevel() const
{
    // all_of is true for an empty list, so a level with no machines meets this condition.
    return std::ranges::all_of(_machines->Machines(), [](const auto& machine) { return machine->Upgrades().IsMax(); });
}

Data::BigDecimal RenovateManager::RenovatePrice() const
{
    // For example, machines priced 100 and 50 sum to 150, and the factor makes that 180.
    Data::BigDecimal sum;
    for (const auto& machine : _machines->Machines())
        sum += machine->Upgrades().UpgradePriceForMaxLevel();
    // The single-precision factor widened, which the three-decimal conversion turns into exactly 1.2.
    return sum * Data::BigDecimal(static_cast<double>(PRICE_FACTOR));
}

bool RenovateManager::CanRenovate() const { return CanRenovateByLevel() && _currency->Balance() >= RenovatePrice(); }

void RenovateManager::OnSoftChanged(const Data::SoftBalance& money)
{
    const Data::BigDecimal price = RenovatePrice();
    const bool enoughMoney = money >= price;
    const bool byLevel = CanRenovateByLevel();
    if (_button != nullptr)
        _button->UpdateView(enoughMoney && byLevel);
    // Levels must not be empty before Current and Next are asked for, and front() needs at least
    // one machine. The maximum level shown is the first machine's.
    if (_screen != nullptr && _levels != nullptr && !_levels->Levels().empty() && !_machines->Machines().empty())
        _screen->UpdateView(byLevel, enoughMoney, price, _machines->Machines().front()->Upgrades().MaxLevel(),
                            _levels->Current(), _levels->Next());
}

void RenovateManager::OnRenovateClicked()
{
    if (_levels != nullptr && _levels->IsLoading())
        return;
    if (!_currency->TryToSpend(RenovatePrice()))
        return;
    // Raised ahead of the check for levels, so listeners hear of the payment even when there is no
    // level to move on to.
    Renovated.Raise();
    if (_levels == nullptr || _levels->Levels().empty())
        return;
    // The reward belongs to the level being entered, so it is taken from Next() before the move
    // starts.
    _lootBoxes->AddBoxes(_levels->Next().LootBoxesCountReward);
    _levels->LoadNextLevel();
}
} // namespace Core::Level
