/*
 * Runs the investor's visits from schedule to payout. Tick waits until a visit is due, then brings
 * him in or, on a first shop without a store-wide upgrade, looks again later. A tap on the figure
 * fills and opens the popup, and both of the popup's answers end in OnRewarded, which pays the
 * wallet and sends him away. Setup must come before Initialize, which subscribes to the
 * collaborators stored there; Inject fills them from the container. Only the free-offer flag is
 * saved, so the wait for a visit starts over with each Initialize.
 */
#include "Core/Level/InvestorManager.h"

#include "Common/AD.h"
#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/ICurrencyPanel.h"
#include "Core/Level/IInvestorPopup.h"
#include "Core/Level/IPopupsState.h"
#include "Core/Level/InvestorView.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesGiftManager.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/TaskOwner.h"

#include <nlohmann/json.hpp>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<InvestorManager::SaveData> REGISTERED;
} // namespace

// Below 5 the result is a flat 5, not a multiple: an income of 4 offers 5, while an income of 5
// offers 250.
Data::BigDecimal InvestorManager::RewardFor(const Data::BigDecimal& totalIncome)
{
    const Data::BigDecimal minimum(MIN_REWARD);
    return totalIncome < minimum ? minimum : totalIncome * Data::BigDecimal(REWARD_FACTOR);
}

void InvestorManager::Inject(Engine::Container& container)
{
    MachinesManager& machines = container.Resolve<MachinesManager>();
    GlobalUpgradesManager& upgrades = container.Resolve<GlobalUpgradesManager>();
    // May be null; the index lambda below then reports 0, so the first shop's rules apply.
    const LoadLevelManager* levels = container.TryResolve<LoadLevelManager>();
    LootBoxesGiftManager* gift = container.TryResolve<LootBoxesGiftManager>();
    Setup({.Appearance = {.View = container.TryResolve<InvestorView>(),
                          .Popups = container.TryResolve<IPopupsState>(),
                          .IsRewardedReady = [] { return Common::AD::IsRewardedReady(); },
                          .Tasks = &container.Resolve<Engine::TaskOwner>(),
                          .Clock = &container.Resolve<Engine::Clock>()},
           .Popup = container.TryResolve<IInvestorPopup>(),
           .TotalIncome = [&machines] { return machines.TotalIncome(); },
           .Currency = &container.Resolve<Data::Currency>(),
           .CurrencyPanel = container.TryResolve<ICurrencyPanel>(),
           .CurrentLevelIndex = [levels] { return levels != nullptr ? levels->CurrentLevelIndex() : 0; },
           .AnyUpgraded = [&upgrades] { return upgrades.AnyUpgraded(); },
           .GiftHided = gift != nullptr ? &gift->Hided : nullptr});
}

void InvestorManager::Setup(Collaborators collaborators)
{
    _appearance.Setup(std::move(collaborators.Appearance));
    _popup = collaborators.Popup;
    _totalIncome = std::move(collaborators.TotalIncome);
    _currency = collaborators.Currency;
    _currencyPanel = collaborators.CurrencyPanel;
    _currentLevelIndex = std::move(collaborators.CurrentLevelIndex);
    _anyUpgraded = std::move(collaborators.AnyUpgraded);
    _giftHided = collaborators.GiftHided;
}

// The cast is unchecked, so the view handed to Setup has to be an InvestorView, as the one from
// Inject is.
InvestorView* InvestorManager::View() const { return static_cast<InvestorView*>(_appearance.View()); }

void InvestorManager::Initialize()
{
    TimedFigureView* view = _appearance.View();
    if (view != nullptr && _popup != nullptr)
    {
        _clicked = view->Clicked.SubscribeScoped([this] { ShowPopup(); });
        _rewarded = _popup->RewardedEvent().SubscribeScoped([this] { OnRewarded(); });
        _freeClicked = _popup->FreeClickedEvent().SubscribeScoped([this] { OnRewarded(); });
        _popup->Initialize();
    }
    _appearance.HideNow();
    // 100 - 60 = 40 seconds, so the first visit comes sooner than the later ones, which wait the
    // full 100.
    _appearance.ScheduleIn(APPEARANCE_THRESHOLD - APPEARANCE_DURATION);
    if (_giftHided != nullptr)
        _giftLeft = _giftHided->SubscribeScoped([this] { UpdateAppearanceTime(); });
}

void InvestorManager::Tick()
{
    // Without a popup nobody could take the offer: the investor stays away.
    if (_popup == nullptr || !_appearance.IsDue())
        return;
    if (_currentLevelIndex() != 0 || _anyUpgraded())
        StartAppearance();
    else
        _appearance.ScheduleIn(UPGRADE_RECHECK);
}

void InvestorManager::StartAppearance()
{
    _appearance.Appear(APPEARANCE_DURATION,
                       [this]
                       {
                           Hided.Raise();
                           // Later shops wait for the gift to leave instead.
                           if (_currentLevelIndex() == 0)
                               _appearance.ScheduleIn(APPEARANCE_THRESHOLD);
                       });
    Appeared.Raise();
}

// Runs whenever the gift's Hided is raised, on the first shop too, and counts the 100 seconds from
// that moment.
void InvestorManager::UpdateAppearanceTime() { _appearance.ScheduleIn(APPEARANCE_THRESHOLD); }

void InvestorManager::ShowPopup()
{
    // The figure stays tappable while its smoke clears: the offer it has paid is not made again.
    if (!_appearance.IsPresent())
        return;
    // The amount is fixed at the tap: OnRewarded pays what the popup holds, so income that grows
    // while it is open changes nothing.
    _popup->SetAmount(RewardFor(_totalIncome()), _isFree);
    _popup->Open();
}

// Serves the watched advertisement and the free button alike, so either one uses up the free
// offer. It schedules no next visit itself.
void InvestorManager::OnRewarded()
{
    // A popup left open past the investor's minute still pays once, what it shows.
    const Data::BigDecimal amount = _popup->Amount();
    _currency->Add(amount);
    _appearance.Leave();
    if (_currencyPanel != nullptr)
        _currencyPanel->PlayBlast();
    // Cleared before the events below, so a listener that reads IsFree or saves the game already
    // finds the free offer used.
    _isFree = false;
    PaidOut.Raise(amount);
    Hided.Raise();
}

std::unique_ptr<Data::ISaveData> InvestorManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    record->IsFree = _isFree;
    return record;
}

void InvestorManager::Deserialize(const Data::ISaveData* saveData)
{
    if (const auto* record = dynamic_cast<const SaveData*>(saveData))
        _isFree = record->IsFree;
}
} // namespace Core::Level
