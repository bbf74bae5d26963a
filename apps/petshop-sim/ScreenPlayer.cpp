/*
 * Picks the next point to tap on the level's screens, one point per call, from what is open and
 * affordable at that moment. An open popup comes first, then a possible renovation, then the
 * store-wide upgrades. Opening the upgrades screen, buying a line and closing the screen are
 * therefore separate taps from separate calls. What ties these calls together is the time before
 * which the upgrades screen is not opened again.
 */
#include "petshop-sim/ScreenPlayer.h"

#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/RenovateManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "UI/GlobalUpgradeLine.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/LootBoxesPopup.h"
#include "UI/OpenLevelPopup.h"
#include "UI/PopupsManager.h"
#include "UI/RateUsPopup.h"
#include "UI/RenovateButton.h"
#include "UI/RenovatePopup.h"

#include <cmath>

namespace Sim
{
// The currency is held by reference; the parts looked up with TryResolve may be null and are
// tested where they are used.
ScreenPlayer::ScreenPlayer(Engine::GameHost& host, Engine::Container& level, bool mayRenovate)
    : _host(host), _popups(level.TryResolve<UI::PopupsManager>()), _currency(level.Resolve<Data::Currency>()),
      _upgrades(level.TryResolve<Core::Level::GlobalUpgradesManager>()),
      _renovate(level.TryResolve<Core::Level::RenovateManager>()),
      _upgradesButton(level.TryResolve<UI::GlobalUpgradesButton>()),
      _renovateButton(level.TryResolve<UI::RenovateButton>()), _mayRenovate(mayRenovate)
{
}

std::optional<Engine::Vector2> ScreenPlayer::NextTap(const std::optional<Data::BigDecimal>& machineStep)
{
    if (_popups == nullptr)
        return std::nullopt;
    const auto open = _popups->ActivePopups();
    if (!open.empty())
    {
        // The last active popup is taken as the one on top, so a stack is worked off from its end.
        UI::BasePopup* top = open.back();
        if (auto* upgrades = dynamic_cast<UI::GlobalUpgradesPopup*>(top))
            return InUpgrades(*upgrades);
        if (auto* renovate = dynamic_cast<UI::RenovatePopup*>(top))
        {
            if (_mayRenovate && _renovate != nullptr && _renovate->CanRenovate())
                if (const auto tap = Center(renovate->RenovateButton()))
                    return tap;
            // Also reached when the renovate button offers no point, so the popup is closed rather
            // than left standing.
            return Center(top->CloseButton());
        }
        if (auto* rateUs = dynamic_cast<UI::RateUsPopup*>(top))
            return Center(rateUs->NotVeryButton());
        // Loot boxes are opened, one tap per box and per item shown, until none is left and the popup closes.
        if (auto* lootBoxes = dynamic_cast<UI::LootBoxesPopup*>(top))
            if (const Engine::Button* box = lootBoxes->OpenButton(); box != nullptr && box->IsInteractable())
                if (const auto tap = Center(box))
                    return tap;
        // The greeting's close is its one button; anything else is closed too.
        return Center(top->CloseButton());
    }
    // While a renovation is possible the call ends here even if the button has no point, so the
    // upgrades screen is not opened instead.
    if (_mayRenovate && _renovate != nullptr && _renovateButton != nullptr && _renovate->CanRenovate())
        return Center(_renovateButton->Button());
    const Data::GlobalUpgrade* upgrade = CheapestAffordableUpgrade();
    // An upgrade at 50 opens the screen when the machine step costs 50 or 80, but not when it
    // costs 40; with no affordable step, its own price is enough.
    if (upgrade != nullptr && _upgradesButton != nullptr && Now() >= _upgradesAgainAt &&
        (!machineStep || upgrade->Price() <= *machineStep))
        return Center(_upgradesButton->Button());
    return std::nullopt;
}

std::optional<Engine::Vector2> ScreenPlayer::InUpgrades(UI::GlobalUpgradesPopup& popup)
{
    // Chosen afresh on each call, so the screen can serve several purchases in a row. The machine
    // step's price counts only for opening it.
    const Data::GlobalUpgrade* wanted = CheapestAffordableUpgrade();
    if (wanted != nullptr)
        for (const UI::GlobalUpgradeLine* line : popup.Lines())
            if (!line->IsHidden() && line->Upgrade().Title == wanted->Title && line->Button() != nullptr &&
                line->Button()->IsInteractable())
                if (const auto tap = Center(line->Button()))
                    return tap;
    // Bought what it came for, or the line cannot be reached: close, and do not come straight back for nothing.
    if (wanted != nullptr)
        _upgradesAgainAt = Now() + RETRY_SECONDS;
    // With nothing affordable the retry time is left alone; with an unreachable line at time 100,
    // the screen is not opened again before 105.
    return Center(popup.CloseButton());
}

const Data::GlobalUpgrade* ScreenPlayer::CheapestAffordableUpgrade() const
{
    if (_upgrades == nullptr)
        return nullptr;
    const Data::GlobalUpgrade* cheapest = nullptr;
    // With 90 in hand and prices 120, 80, 50 and 50, the first 50 is chosen: 120 is too dear, and
    // an equal price does not replace an earlier one.
    for (const Data::GlobalUpgrade& upgrade : _upgrades->NotPurchasedUpgrades())
        if (upgrade.Price() <= _currency.Soft() && (cheapest == nullptr || upgrade.Price() < cheapest->Price()))
            cheapest = &upgrade;
    return cheapest;
}

// Checks neither what lies over the button nor whether it is interactable; callers that depend on
// the latter ask first.
std::optional<Engine::Vector2> ScreenPlayer::Center(const Engine::Button* button) const
{
    if (button == nullptr || !button->Owner().ActiveInHierarchy())
        return std::nullopt;
    const auto* rect = button->Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
        return std::nullopt;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return std::nullopt;
    return center;
}

double ScreenPlayer::Now() const { return _host.GetRuntime().GetClock().Time(); }
} // namespace Sim
