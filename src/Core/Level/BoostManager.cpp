#include "Core/Level/BoostManager.h"

#include "Core/Level/CashiersManager.h"
#include "Core/Level/IBoostButton.h"
#include "Core/Level/IBoostPopup.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/StatsManager.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/IWallClock.h"

#include <limits>

namespace Core::Level
{
namespace
{
template <typename T> T* OfKind(const std::vector<T*>& all, BoostKind kind)
{
    for (T* each : all)
        if (each->Kind() == kind)
            return each;
    return nullptr;
}

// Saturating, so an end time from a damaged save or many rewards cannot wrap around.
std::int64_t Plus(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}
} // namespace

void BoostManager::Inject(Engine::Container& container)
{
    Setup({.Stats = &container.Resolve<StatsManager>(),
           .Cashiers = &container.Resolve<CashiersManager>(),
           .Machines = &container.Resolve<MachinesManager>(),
           .GameClock = &container.Resolve<Engine::Clock>(),
           .WallClock = &container.Resolve<Engine::IWallClock>(),
           .Button = OfKind(container.ResolveAll<IBoostButton>(), Kind()),
           .Popup = OfKind(container.ResolveAll<IBoostPopup>(), Kind())});
}

void BoostManager::Setup(Collaborators collaborators)
{
    _stats = collaborators.Stats;
    _cashiers = collaborators.Cashiers;
    _machines = collaborators.Machines;
    _gameClock = collaborators.GameClock;
    _wallClock = collaborators.WallClock;
    _button = collaborators.Button;
    _popup = collaborators.Popup;
}

void BoostManager::Initialize()
{
    _beforeCashierCreated = _cashiers->BeforeCashierCreated.SubscribeScoped([this] { OnBeforeCashierCreated(); });
    _cashierCreated = _cashiers->CashierCreated.SubscribeScoped([this] { OnCashierCreated(); });
    if (_button != nullptr)
        _buttonRewarded = _button->RewardedEvent().SubscribeScoped([this] { OnRewarded(); });
    if (_popup != nullptr)
        _popupRewarded = _popup->RewardedEvent().SubscribeScoped([this] { OnRewarded(); });
    if (_button != nullptr)
        _button->Initialize();
    if (_popup != nullptr)
        _popup->Initialize();
    _nextShowOfferTime = GameTime() + OfferStartShow();
    if (_button != nullptr)
        _button->Hide();
}

double BoostManager::GameTime() const { return _gameClock->Time(); }

std::int64_t BoostManager::TimeLeftAt(std::int64_t now) const
{
    std::int64_t left = 0;
    if (__builtin_sub_overflow(_boostEndTime, now, &left))
        return _boostEndTime > now ? std::numeric_limits<std::int64_t>::max()
                                   : std::numeric_limits<std::int64_t>::min();
    return left;
}

bool BoostManager::IsActive() const { return ActiveTimeLeft() > 0; }

std::int64_t BoostManager::ActiveTimeLeft() const { return TimeLeftAt(_wallClock->Now()); }

void BoostManager::ApplyBoost()
{
    if (_applied)
        return;
    _applied = true;
    _stats->Set(BoostedStat(), [](float value) { return value * 2.0f; });
    ActivateBoostFX(true);
}

void BoostManager::RemoveBoost()
{
    if (!_applied)
        return;
    _applied = false;
    _stats->Set(BoostedStat(), [](float value) { return value * 0.5f; });
    ActivateBoostFX(false);
}

void BoostManager::OnRewarded()
{
    const std::int64_t now = _wallClock->Now();
    // A second reward extends the running boost by a whole duration; it never doubles twice.
    if (TimeLeftAt(now) > 0)
        _boostEndTime = Plus(_boostEndTime, BonusDuration());
    else
        _boostEndTime = Plus(now, BonusDuration());
    ApplyBoost();
    if (_button != nullptr)
        _button->UpdateView(true, TimeLeftAt(now), 1.0f);
    Rewarded.Raise();
}

void BoostManager::Tick()
{
    const double time = GameTime();
    if (!_gameClock->HasReached(_nextUpdateTime))
        return;
    // One reading of the wall clock for the whole refresh: the state and the time shown always agree.
    const std::int64_t left = TimeLeftAt(_wallClock->Now());
    const bool active = left > 0;
    if (_button != nullptr)
        _button->UpdateView(active, active ? left : 0,
                            static_cast<float>(1.0 - (time - _shownOfferTime) / OFFER_BOOST_TIME));
    _nextUpdateTime = time + UPDATE_INTERVAL;
    TryRemoveBoost(active);
    TickOfferBoost(active, time);
}

void BoostManager::TryRemoveBoost(bool active)
{
    if (active)
    {
        _lastActive = true;
        return;
    }
    // The doubling by its own state (a boost restored and ended before the first refresh is still on the holders),
    // the button by what the last refresh showed.
    RemoveBoost();
    if (_lastActive && _button != nullptr)
        _button->Hide();
    _lastActive = false;
}

void BoostManager::TickOfferBoost(bool active, double now)
{
    if (_button == nullptr)
        return;
    if (!active && _button->Shown() && now - _shownOfferTime > OFFER_BOOST_TIME)
        _button->Hide();
    if (!_gameClock->HasReached(_nextShowOfferTime))
        return;
    _nextShowOfferTime = now + OFFER_INTERVAL;
    _shownOfferTime = now;
    _button->Show();
    // The ring starts full rather than waiting for the next refresh.
    if (!active)
        _button->UpdateView(false, 0, 1.0f);
}

void BoostManager::OnBeforeCashierCreated()
{
    // The holders present go back to their base, so the new cashier does not start from a halved value.
    RemoveBoost();
}

void BoostManager::OnCashierCreated()
{
    // Only a boost still running comes back; one that ended meanwhile stays off.
    if (IsActive())
        ApplyBoost();
}

void BoostManager::Deserialize(const Data::ISaveData* saveData)
{
    const std::int64_t* endTime = EndTimeIn(saveData);
    if (endTime == nullptr)
        return;
    _boostEndTime = *endTime;
    // The stats are not saved: a boost still running is put back on every holder.
    if (IsActive())
        ApplyBoost();
}
} // namespace Core::Level
