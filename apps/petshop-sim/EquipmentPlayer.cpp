/*
 * Decides, one call of Next at a time, what the headless player's finger does about loot boxes and
 * the cashier's outfit. Next looks at the screen on top and hands over to the method for it; with
 * no screen open it starts a visit, to the boxes first and then to the equipment. NextChange names
 * the item to put on and steers both equipment screens, so the visit ends by itself once it has no
 * answer. Nothing is tapped here: the caller carries out the Decision.
 */
#include "petshop-sim/EquipmentPlayer.h"

#include "petshop-sim/ScreenReach.h"

#include "Core/Level/EquipManager.h"
#include "Core/Level/LootBoxesManager.h"
#include "Data/EquipData.h"
#include "Engine/Container.h"
#include "Engine/GameHost.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "UI/EquipButton.h"
#include "UI/EquipCard.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipPopup.h"
#include "UI/EquipTabs.h"
#include "UI/LootBoxesButton.h"
#include "UI/LootBoxesPopup.h"
#include "UI/PopupsManager.h"

#include <algorithm>
#include <cmath>

namespace Sim
{
// A level may lack any of these parts, so they are resolved as pointers that can be null.
EquipmentPlayer::EquipmentPlayer(Engine::GameHost& host, Engine::Container& level)
    : _host(host), _popups(level.TryResolve<UI::PopupsManager>()),
      _boxes(level.TryResolve<Core::Level::LootBoxesManager>()), _equip(level.TryResolve<Core::Level::EquipManager>()),
      _equipData(level.TryResolve<Data::EquipData>()), _boxesButton(level.TryResolve<UI::LootBoxesButton>()),
      _boxesPopup(level.TryResolve<UI::LootBoxesPopup>()), _equipButton(level.TryResolve<UI::EquipButton>()),
      _equipPopup(level.TryResolve<UI::EquipPopup>()), _infoPopup(level.TryResolve<UI::EquipInfoPopup>())
{
}

EquipmentPlayer::Decision EquipmentPlayer::Next()
{
    // Without these four no decision is possible; an empty Decision is not busy and leaves the
    // frame to the rest of the bot.
    if (_popups == nullptr || _boxes == nullptr || _equip == nullptr || _equipData == nullptr)
        return {};
    const std::vector<UI::BasePopup*> open = _popups->ActivePopups();
    if (!open.empty())
    {
        // The last active popup is taken as the one on top. A match also shows that the member it
        // is compared with is not null, which the In methods rely on.
        const UI::BasePopup* top = open.back();
        if (top == _boxesPopup)
            return InLootBoxes();
        if (top == _infoPopup)
            return InInfo();
        if (top == _equipPopup)
            return InEquipment();
        // Another screen: the rest of the bot deals with it.
        return {};
    }
    // When the button cannot be reached the tap has no point, and the search goes on to the
    // equipment instead of waiting. Boxes go first because their items can change what is worth
    // wearing.
    if (_boxes->LootBoxesCount() > 0 && _boxesButton != nullptr)
        if (Decision tap = Tap(_boxesButton->Button()); tap.At)
            return tap;
    if (Now() >= _equipAgainAt && _equipButton != nullptr && NextChange())
        if (Decision tap = Tap(_equipButton->Button()); tap.At)
            return tap;
    return {};
}

EquipmentPlayer::Decision EquipmentPlayer::InLootBoxes()
{
    // After a tap at 10.0 seconds, the next one in the reveal comes at 11.1 at the earliest; until
    // then the answer is busy with nothing to do.
    if (_boxesPopup->IsRevealing() || _boxes->LootBoxesCount() > 0)
    {
        // The first tap opens a box; the next ones, once each item has shown, move the reveal on.
        if (_boxesPopup->IsRevealing() && Now() - _lastRevealTap < REVEAL_TAP_SECONDS)
            return {true, std::nullopt, std::nullopt};
        Decision tap = Tap(_boxesPopup->OpenButton());
        // Only a tap that has a point starts the pause, so a button out of reach is tried again on
        // the next call.
        if (tap.At)
            _lastRevealTap = Now();
        return tap;
    }
    return Tap(_boxesPopup->CloseButton());
}

EquipmentPlayer::Decision EquipmentPlayer::InInfo()
{
    const std::optional<Data::Equip> wanted = NextChange();
    const std::optional<Data::Equip>& shown = _infoPopup->Shown();
    // Wears only the item that NextChange wants. Any other item, or a wear button that is missing
    // or hidden, closes the popup.
    if (wanted && shown && shown->Name == wanted->Name && _infoPopup->WearButton() != nullptr &&
        _infoPopup->WearButton()->Owner().ActiveSelf())
        return Tap(_infoPopup->WearButton());
    return Tap(_infoPopup->CloseButton());
}

EquipmentPlayer::Decision EquipmentPlayer::InEquipment()
{
    const std::optional<Data::Equip> wanted = NextChange();
    // Closes the screen and sets a time before which Next will not reopen it; otherwise it would
    // open and close the screen without end for an item it cannot reach.
    const auto giveUp = [this]
    {
        _equipAgainAt = Now() + RETRY_SECONDS;
        _offsetBeforeDrag.reset();
        return Tap(_equipPopup->CloseButton());
    };
    if (!wanted)
    {
        _offsetBeforeDrag.reset();
        return Tap(_equipPopup->CloseButton());
    }
    const bool hats = wanted->Type == Data::EquipType::Hat;
    // The tab comes first, and the card is looked for in a later call, when the right list is
    // showing.
    if (const UI::EquipTabs* tabs = _equipPopup->Tabs(); tabs != nullptr && tabs->IsHats() != hats)
        return Tap(hats ? tabs->Hats() : tabs->Hands());
    const UI::EquipCard* card = CardFor(*wanted);
    const auto* rect = card != nullptr ? card->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return giveUp();
    Engine::ScrollRect* scroll = card->Owner().GetComponentInParent<Engine::ScrollRect>();
    const auto* viewport = scroll != nullptr ? scroll->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Vector2 center = rect->ScreenRect().Center();
    // The card's centre is enough to count as in view. A card outside a scrolling list has no
    // viewport and is tapped where it is.
    if (viewport == nullptr || viewport->ScreenRect().Contains(center))
    {
        _offsetBeforeDrag.reset();
        Decision tap = Tap(card->GetButton());
        return tap.At ? tap : giveUp();
    }
    // The card is out of the list's view: drag the list to bring it to the middle.
    if (_offsetBeforeDrag && *_offsetBeforeDrag == scroll->Offset())
        return giveUp();
    _offsetBeforeDrag = scroll->Offset();
    const Engine::Rect view = viewport->ScreenRect();
    // A drag covers at most 80% of the view, so the finger starts and ends inside it. In a view
    // from 0 to 500 with the card at 900, dy is -650 cut to -400, and the finger goes from 450 to
    // 50.
    const float limit = view.height * 0.8f;
    const float dy = std::clamp(view.Center().y - center.y, -limit, limit);
    const Engine::Vector2 from{view.Center().x, view.Center().y - dy / 2.0f};
    return {true, std::nullopt, Swipe{from, {0.0f, dy}}};
}

EquipmentPlayer::Decision EquipmentPlayer::Tap(const Engine::Component* part)
{
    // A screen that a finger cannot reach yet (the loading screen fades over it): wait.
    return {true, ReachablePoint(part), std::nullopt};
}

std::optional<Data::Equip> EquipmentPlayer::BetterFor(Data::EquipType slot) const
{
    std::optional<Data::Equip> best;
    float bestFactor = 0.0f;
    for (const Data::Equip& item : _equip->Inventory())
    {
        if (item.Type != slot)
            continue;
        const float factor = _equipData->GetIncomeStat(item.Rarity);
        if (!best || factor > bestFactor)
        {
            best = item;
            bestFactor = factor;
        }
    }
    const std::optional<Data::Equip>& worn = slot == Data::EquipType::Hat ? _equip->Hat() : _equip->Hand();
    // An equal factor is no reason to change, so two items of the same worth are not swapped back
    // and forth.
    if (!best || (worn && _equipData->GetIncomeStat(worn->Rarity) >= bestFactor))
        return std::nullopt;
    return best;
}

std::optional<Data::Equip> EquipmentPlayer::NextChange()
{
    // Asked every frame: the inventory is copied only when something that changes the answer did.
    const auto name = [](const std::optional<Data::Equip>& item)
    { return item ? std::optional<std::string>(item->Name) : std::nullopt; };
    const Outfit now{_equip->InventoryCount(), name(_equip->Hat()), name(_equip->Hand())};
    // The first call finds _checked empty and works the answer out. The key holds the inventory's
    // count, not its contents, so a change is noticed by the count or by the worn names.
    if (_checked == now)
        return _change;
    _checked = now;
    // One change at a time: once the hat is worn its name alters the key, and the hand item gets
    // its turn.
    _change = BetterFor(Data::EquipType::Hat);
    if (!_change)
        _change = BetterFor(Data::EquipType::Hand);
    return _change;
}

// Returns null when no card shows the item, which InEquipment answers by giving up for a while.
const UI::EquipCard* EquipmentPlayer::CardFor(const Data::Equip& item) const
{
    const auto& cards = item.Type == Data::EquipType::Hat ? _equipPopup->HatCards() : _equipPopup->HandCards();
    for (const UI::EquipCard* card : cards)
        if (card->Equip() && card->Equip()->Name == item.Name)
            return card;
    return nullptr;
}

double EquipmentPlayer::Now() const { return _host.GetRuntime().GetClock().Time(); }
} // namespace Sim
