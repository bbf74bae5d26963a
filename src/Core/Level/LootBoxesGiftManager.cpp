/*
 * Offers the player a loot box through a figure that shows up for a limited time after the
 * investor has left. The investor's Hided event schedules the appearance, Tick brings the figure
 * on when it is due, a click opens the popup, and the popup's reward event adds the box and sends
 * the figure away. Inject gathers the collaborators and passes them to Setup, which must come
 * before Initialize.
 */
#include "Core/Level/LootBoxesGiftManager.h"

#include "Common/AD.h"
#include "Core/Level/ILootBoxesGiftPopup.h"
#include "Core/Level/IPopupsState.h"
#include "Core/Level/InvestorManager.h"
#include "Core/Level/LoadLevelManager.h"
#include "Core/Level/LootBoxesGiftView.h"
#include "Core/Level/LootBoxesManager.h"
#include "Engine/Clock.h"
#include "Engine/Container.h"
#include "Engine/TaskOwner.h"

namespace Core::Level
{
void LootBoxesGiftManager::Inject(Engine::Container& container)
{
    // May be null: the index then reads as 0, and UpdateAppearanceTime schedules nothing.
    const LoadLevelManager* levels = container.TryResolve<LoadLevelManager>();
    InvestorManager* investor = container.TryResolve<InvestorManager>();
    Setup({.Appearance = {.View = container.TryResolve<LootBoxesGiftView>(),
                          .Popups = container.TryResolve<IPopupsState>(),
                          .IsRewardedReady = [] { return Common::AD::IsRewardedReady(); },
                          .Tasks = &container.Resolve<Engine::TaskOwner>(),
                          .Clock = &container.Resolve<Engine::Clock>()},
           .Popup = container.TryResolve<ILootBoxesGiftPopup>(),
           .LootBoxes = &container.Resolve<LootBoxesManager>(),
           .CurrentLevelIndex = [levels] { return levels != nullptr ? levels->CurrentLevelIndex() : 0; },
           .InvestorHided = investor != nullptr ? &investor->Hided : nullptr});
}

void LootBoxesGiftManager::Setup(Collaborators collaborators)
{
    _appearance.Setup(std::move(collaborators.Appearance));
    _popup = collaborators.Popup;
    _lootBoxes = collaborators.LootBoxes;
    _currentLevelIndex = std::move(collaborators.CurrentLevelIndex);
    _investorHided = collaborators.InvestorHided;
}

// The downcast is unchecked and relies on Setup having been given a LootBoxesGiftView as the
// figure, as Inject does; null stays null.
LootBoxesGiftView* LootBoxesGiftManager::View() const { return static_cast<LootBoxesGiftView*>(_appearance.View()); }

void LootBoxesGiftManager::Initialize()
{
    TimedFigureView* view = _appearance.View();
    // Clicks are hooked up only when the popup exists too, which is why ShowPopup can use _popup
    // without a check.
    if (view != nullptr && _popup != nullptr)
    {
        _clicked = view->Clicked.SubscribeScoped([this] { ShowPopup(); });
        _rewarded = _popup->RewardedEvent().SubscribeScoped([this] { OnRewarded(); });
        _popup->Initialize();
    }
    // Starts hidden with nothing scheduled, so the first appearance has to wait for the investor
    // to leave.
    _appearance.HideNow();
    _appearance.Unschedule();
    if (_investorHided != nullptr)
        _investorLeft = _investorHided->SubscribeScoped([this] { UpdateAppearanceTime(); });
}

void LootBoxesGiftManager::Tick()
{
    // Without a popup nobody could take the gift: it stays away.
    if (_popup == nullptr || !_appearance.IsDue())
        return;
    // The callback raises Hided for a stay that ends untaken; OnRewarded raises it itself for a
    // gift that was taken.
    _appearance.Appear(APPEARANCE_DURATION, [this] { Hided.Raise(); });
    Appeared.Raise();
}

void LootBoxesGiftManager::UpdateAppearanceTime()
{
    // Never on the first shop.
    if (_currentLevelIndex() > 0)
        _appearance.ScheduleIn(APPEARANCE_THRESHOLD);
}

void LootBoxesGiftManager::ShowPopup()
{
    // The chest stays tappable while its smoke clears: a gift taken is not offered again.
    if (_appearance.IsPresent())
        _popup->Open();
}

void LootBoxesGiftManager::OnRewarded()
{
    // The box is added before the events go out, so listeners to Taken already find it counted.
    _lootBoxes->AddBoxes(1);
    _appearance.Leave();
    Taken.Raise();
    Hided.Raise();
}
} // namespace Core::Level
