/*
 * Works out how long the player was away and what the machines earned meanwhile, then offers or
 * pays that amount. Deserialize starts the check, so Setup (directly or through Inject) and
 * Initialize must have run before it: the check needs the clock and the income, and the popup's
 * answers arrive through the subscriptions. _unpaidLeaveTime holds a value exactly while an offer
 * is open; the popup handlers pay only then, and Serialize saves it in place of the current time.
 */
#include "Core/Level/OfflineIncomeManager.h"

#include "Core/Level/ICurrencyPanel.h"
#include "Core/Level/IOfflineIncomePopup.h"
#include "Core/Level/MachinesManager.h"
#include "Data/Currency.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/Container.h"
#include "Engine/IWallClock.h"
#include "Engine/Log.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Core::Level
{
namespace
{
const Data::SaveDataRegistry::Registration<OfflineIncomeManager::SaveData> REGISTERED;

// Just past the longest paid absence: from here on it pays as MAX_AFK_TIME.
constexpr std::int64_t CAP_TICKS = (OfflineIncomeManager::MAX_AFK_TIME + 1) * OfflineIncomeManager::TICKS_PER_SECOND;
} // namespace

std::int64_t OfflineIncomeManager::AwaySeconds(std::int64_t leaveTime, std::int64_t now)
{
    std::int64_t elapsed = 0;
    // The difference of two 64-bit moments may not fit in 64 bits. If now is the later one, the
    // gap is far beyond the cap and pays as the maximum; otherwise a hugely negative result marks
    // a clock that went back.
    if (__builtin_sub_overflow(now, leaveTime, &elapsed))
        return now > leaveTime ? MAX_AFK_TIME : std::numeric_limits<std::int64_t>::min() / TICKS_PER_SECOND;
    // Comparing ticks before dividing keeps the result within the cap: 14,400.5 s is below
    // CAP_TICKS and divides to 14,400, while 14,401 s takes the other branch and also gives
    // 14,400. Negative gaps take the division.
    return elapsed < CAP_TICKS ? elapsed / TICKS_PER_SECOND : MAX_AFK_TIME;
}

Data::BigDecimal OfflineIncomeManager::RewardFor(const Data::BigDecimal& totalIncome, std::int64_t seconds)
{
    // Income is per minute: 90 a minute for 120 s is 1.5 x 120, so 180 goes into CeilSmall.
    return Data::BigDecimal::CeilSmall(totalIncome / Data::BigDecimal(60.0) * Data::BigDecimal(seconds));
}

void OfflineIncomeManager::Inject(Engine::Container& container)
{
    MachinesManager& machines = container.Resolve<MachinesManager>();
    // The income is asked for when an absence is checked, not now, so it reflects the machines at
    // that moment. The lambda holds a reference, so the MachinesManager must outlive this object.
    Setup({.TotalIncome = [&machines] { return machines.TotalIncome(); },
           .Currency = &container.Resolve<Data::Currency>(),
           .WallClock = &container.Resolve<Engine::IWallClock>(),
           .Popup = container.TryResolve<IOfflineIncomePopup>(),
           .CurrencyPanel = container.TryResolve<ICurrencyPanel>()});
}

void OfflineIncomeManager::Setup(Collaborators collaborators)
{
    _totalIncome = std::move(collaborators.TotalIncome);
    _currency = collaborators.Currency;
    _wallClock = collaborators.WallClock;
    _popup = collaborators.Popup;
    _currencyPanel = collaborators.CurrencyPanel;
}

void OfflineIncomeManager::Initialize()
{
    if (_popup == nullptr)
        return;
    _rewarded = _popup->RewardedEvent().SubscribeScoped([this] { OnRewarded(); });
    _closed = _popup->ClosedEvent().SubscribeScoped([this] { OnPopupClosed(); });
}

std::unique_ptr<Data::ISaveData> OfflineIncomeManager::Serialize() const
{
    auto record = std::make_unique<SaveData>();
    record->LeaveTime = _unpaidLeaveTime ? *_unpaidLeaveTime : _wallClock->Now();
    return record;
}

void OfflineIncomeManager::Deserialize(const Data::ISaveData* saveData)
{
    const auto* record = dynamic_cast<const SaveData*>(saveData);
    if (record == nullptr)
        return;
    _leaveTime = record->LeaveTime;
    CheckOfflineIncome();
}

void OfflineIncomeManager::CheckOfflineIncome()
{
    if (_leaveTime == 0)
        return;
    const std::int64_t leaveTime = _leaveTime;
    const std::int64_t seconds = AwaySeconds(leaveTime, _wallClock->Now());
    // Cleared before the early returns, so one restored record is checked only once. The local
    // copy is kept for the offer below.
    _leaveTime = 0;
    // Nothing for less than a minute, nor when the clock went back.
    if (seconds < MIN_AFK_TIME)
        return;
    const Data::BigDecimal reward = RewardFor(_totalIncome(), seconds);
    // A shop without income has nothing to offer, so no popup opens.
    if (reward.Sign() <= 0)
        return;
    // The narrowing cannot lose anything, as seconds lies between 60 and 14,400 here.
    const auto whole = static_cast<std::int32_t>(seconds);
    Engine::Log::Info("[Offline] " + std::to_string(whole) + " s away: offering " + reward.ToString() + " (exactly " +
                      reward.Mantissa().get_str() + "e" + std::to_string(reward.Exponent()) + ")");
    Offered.Raise(reward, whole);
    if (_popup == nullptr)
    {
        // A level without screens cannot offer it: the amount is collected as a closed popup would.
        ApplyReward(reward);
        return;
    }
    // Set before Open, because the popup handlers ignore events while it is empty. Listeners of
    // Offered run earlier and still see HasUnpaidReward as false.
    _unpaidLeaveTime = leaveTime;
    // The last argument is the share of the longest paid absence: 7,200 s gives 0.5.
    _popup->SetOfflineReward(reward, whole, static_cast<float>(seconds) / static_cast<float>(MAX_AFK_TIME));
    _popup->Open();
}

void OfflineIncomeManager::ApplyReward(const Data::BigDecimal& amount)
{
    _currency->Add(amount);
    _paid += amount;
    if (_currencyPanel != nullptr)
        _currencyPanel->PlayBlast();
    // Raised last, so listeners find the wallet and Paid already including the amount.
    PaidOut.Raise(amount);
}

void OfflineIncomeManager::OnRewarded()
{
    // The offer stays open, since closing still pays the plain amount: for a reward of 100 this
    // adds 200 and the close another 100, 300 in all.
    if (_unpaidLeaveTime)
        ApplyReward(_popup->Reward() * Data::BigDecimal(2));
}

void OfflineIncomeManager::OnPopupClosed()
{
    // Paid once per offer, however the popup was closed.
    if (!_unpaidLeaveTime)
        return;
    // Reset before paying, so a second close event, even one raised during the payment, finds no
    // offer and pays nothing.
    _unpaidLeaveTime.reset();
    ApplyReward(_popup->Reward());
}
} // namespace Core::Level
