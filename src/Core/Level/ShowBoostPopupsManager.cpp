/*
 * Keeps one due time on the game clock and, on each tick past it, either puts it off, waits or
 * draws a boost at random and opens its popup. Inject gathers everything the tick needs into the
 * collaborators and hands them to Setup, so the rules themselves work only through pointers and
 * callbacks. The boosts not yet drawn in the current round are kept between ticks.
 */
#include "Core/Level/ShowBoostPopupsManager.h"

#include "Common/AD.h"
#include "Core/Level/BoostManager.h"
#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/IBoostPopup.h"
#include "Core/Level/IPopupsState.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineBoostManager.h"
#include "Core/Level/MachinesManager.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/Random.h"

#include <algorithm>

namespace Core::Level
{
void ShowBoostPopupsManager::Inject(Engine::Container& container)
{
    const IPopupsState* popups = container.TryResolve<IPopupsState>();
    // A level without screens has nothing to open.
    if (popups == nullptr)
        return;
    std::vector<BoostManager*> boosts;
    for (BoostManager* boost : std::initializer_list<BoostManager*>{&container.Resolve<IncomeBoostManager>(),
                                                                    &container.Resolve<MachineBoostManager>(),
                                                                    &container.Resolve<CashierBoostManager>()})
        if (boost->Popup() != nullptr)
            boosts.push_back(boost);
    std::vector<const IRewardedOfferPopup*> offers;
    for (const IRewardedOfferPopup* offer : container.ResolveAll<IRewardedOfferPopup>())
        offers.push_back(offer);
    // A boost's popup may already be among the resolved offers, so it is added only when missing.
    for (const BoostManager* boost : boosts)
        if (std::ranges::find(offers, boost->Popup()) == offers.end())
            offers.push_back(boost->Popup());
    // The loader is optional; without it the level index reads as 0 and the first shop's machine
    // condition applies.
    const LoadLevelManager* loader = container.TryResolve<LoadLevelManager>();
    const MachinesManager& machines = container.Resolve<MachinesManager>();
    Setup({.GameClock = &container.Resolve<Engine::Clock>(),
           .Popups = popups,
           .Boosts = std::move(boosts),
           .Offers = std::move(offers),
           .IsRewardedReady = [] { return Common::AD::IsRewardedReady(); },
           .CurrentLevelIndex = [loader] { return loader != nullptr ? loader->CurrentLevelIndex() : 0; },
           .FirstMachineLevel = [&machines]
           { return machines.Machines().empty() ? 0 : machines.Machines().front()->Upgrades().Level(); },
           .RandomIndex = [](int count) { return Engine::Random::Shared().Range(0, count); }});
}

void ShowBoostPopupsManager::Setup(Collaborators collaborators) { _c = std::move(collaborators); }

void ShowBoostPopupsManager::Tick()
{
    // The order matters: without Inject's setup Popups is null, and the test stops before calling
    // the empty IsRewardedReady. The due time stays as it is here, so an overdue popup can open on
    // the first tick an advertisement is ready.
    if (_c.Popups == nullptr || _c.Boosts.empty() || !_c.IsRewardedReady())
        return;
    if (!_c.GameClock->HasReached(_needToShowPopupTime))
        return;
    const double now = _c.GameClock->Time();
    // Offers are tested before popups in general because they cost the longer wait: at 400 an open
    // offer moves the due time to 700, any other popup only to 410.
    if (std::ranges::any_of(_c.Offers, [](const IRewardedOfferPopup* offer) { return offer->IsOpen(); }))
    {
        _needToShowPopupTime = now + APPEARANCE_THRESHOLD;
        return;
    }
    if (_c.Popups->AnyActive())
    {
        _needToShowPopupTime = now + OTHER_POPUP_WAIT;
        return;
    }
    // The first shop offers boosts only once the player has got going; looked at again every frame.
    if (_c.CurrentLevelIndex() == 0 && _c.FirstMachineLevel() < FIRST_LEVEL_MACHINE_LEVEL)
        return;
    ShowPopup(now);
}

void ShowBoostPopupsManager::ShowPopup(double now)
{
    // A new round starts once all boosts have been drawn; with three boosts the draws pick from 3,
    // then 2, then 1.
    if (_unShowedPopups.empty())
        _unShowedPopups = _c.Boosts;
    _needToShowPopupTime = now + APPEARANCE_THRESHOLD;
    const int index = _c.RandomIndex(static_cast<int>(_unShowedPopups.size()));
    BoostManager* drawn = _unShowedPopups.at(static_cast<std::size_t>(index));
    // The boost leaves the round even if it turns out to be running and no popup opens.
    _unShowedPopups.erase(_unShowedPopups.begin() + index);
    if (drawn->IsActive())
    {
        // This adds to the wait set above: a draw at 600 gives 900, and a running boost makes it
        // 905.
        _needToShowPopupTime += ACTIVE_BOOST_WAIT;
        return;
    }
    drawn->Popup()->Open();
}
} // namespace Core::Level
