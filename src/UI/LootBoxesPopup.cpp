/*
 * Runs the opening of one loot box as a small state machine driven by a single tap target.
 * OnEnable puts the popup in the waiting state, a tap there rolls the box and starts Reveal, and
 * later taps only set a flag that Reveal waits on. When both items have been seen, Reveal closes
 * the popup and raises the opened event.
 */
#include "UI/LootBoxesPopup.h"

#include "Data/EquipData.h"
#include "Data/EquipExtensions.h"
#include "Engine/Animator.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/TaskOwner.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/Wait.h"
#include "UI/PopupsManager.h"

namespace UI
{
void LootBoxesPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<LootBoxesPopup>("LootBoxesPopup",
                                      [](LootBoxesPopup& popup, Engine::ComponentParams& params)
                                      {
                                          ReadFields(popup, params);
                                          params.Reference("button", popup._button);
                                          params.Reference("itemsCount", popup._itemsCount);
                                          params.Reference("equipIcon", popup._equipIcon);
                                          params.Reference("equipBack", popup._equipBack);
                                          params.Reference("equipRarity", popup._equipRarity);
                                          params.Reference("cards", popup._cards);
                                          params.Reference("itemsLeft", popup._itemsLeft, false);
                                          params.Reference("equipName", popup._equipName, false);
                                          params.Reference("hint", popup._hint, false);
                                      });
}

void LootBoxesPopup::Inject(Engine::Container& container)
{
    _tasks = &container.Resolve<Engine::TaskOwner>();
    _popupsManager = &container.Resolve<PopupsManager>();
}

void LootBoxesPopup::Awake()
{
    BasePopup::Awake();
    _animator = Owner().GetComponent<Engine::Animator>();
    // One handler for both steps: a tap opens a box while waiting for one, and moves the reveal on.
    if (_button != nullptr)
        _tap = _button->OnClick.SubscribeScoped([this] { OnOpenTapped(); });
}

void LootBoxesPopup::Initialize(RollBox rollBox, const Data::EquipData& data)
{
    _rollBox = std::move(rollBox);
    // Only the address is kept, so the data must outlive its use here.
    _equipData = &data;
}

// Inject must have run first, since the manager is used without a null check.
void LootBoxesPopup::Show() { _popupsManager->Show<LootBoxesPopup>(); }

// Resets the popup to its unopened look. While a reveal is running the reset is skipped, so
// enabling again does not overwrite the item on show.
void LootBoxesPopup::OnEnable()
{
    BasePopup::OnEnable();
    // A popup built by code (tests of the registry) may have none of its parts.
    if (_revealing || _itemsCount == nullptr)
        return;
    SetCount("2");
    _cards->SetActive(true);
    _equipBack->Owner().SetActive(false);
    _opening = true;
}

void LootBoxesPopup::OnOpenTapped()
{
    if (_revealing)
    {
        _clicked = true;
        return;
    }
    if (!_opening || !_rollBox || _tasks == nullptr)
        return;
    // The roll gives two optional items, and both must be present for the box to open.
    auto [first, second] = _rollBox();
    // No box left: the tap does nothing and the popup waits on.
    if (!first.has_value() || !second.has_value())
        return;
    // Stays false until the next OnEnable, so one showing of the popup opens one box.
    _opening = false;
    _revealing = true;
    _clicked = false;
    // The items are passed by value and live in the coroutine, since they are needed long after
    // this handler returns.
    _tasks->Start(Reveal({std::move(*first), std::move(*second)}));
}

Engine::Task<> LootBoxesPopup::Reveal(std::pair<Data::Equip, Data::Equip> items)
{
    ShowItem(items.first, "1");
    // A tap at 0.4 s is remembered, so the second item appears as soon as the full second is over.
    co_await Engine::Delay(REVEAL_WAIT);
    // A tap during that second counts.
    co_await Engine::WaitUntil([this] { return _clicked; });
    _cards->SetActive(false);
    ShowItem(items.second, "0");
    co_await Engine::Delay(REVEAL_WAIT);
    // Taps during the second reveal's wait do not.
    _clicked = false;
    co_await Engine::WaitUntil([this] { return _clicked; });
    // Cleared before closing and before the event: a listener that shows the popup again needs
    // OnEnable to do its reset, which it skips while this is set.
    _revealing = false;
    Close();
    _opened.Raise();
}

std::string LootBoxesPopup::CountLabel(std::string_view count)
{
    if (count == "2")
        return "items in this box";
    return count == "1" ? "item left in this box" : "items left in this box";
}

std::string LootBoxesPopup::HintFor(std::string_view count)
{
    if (count == "2")
        return "Tap to open, tap again for the next item";
    return count == "1" ? "Tap for the next item" : "Tap to go on";
}

void LootBoxesPopup::SetCount(const char* count)
{
    // The count text is required here, while the two lines of words are optional.
    _itemsCount->SetText(count);
    if (_itemsLeft != nullptr)
        _itemsLeft->SetText(CountLabel(count));
    if (_hint != nullptr)
        _hint->SetText(HintFor(count));
}

void LootBoxesPopup::ShowItem(const Data::Equip& item, const char* count)
{
    SetCount(count);
    if (_equipData != nullptr)
        _equipBack->SetColor(_equipData->GetRarityColor(item.Rarity));
    _equipRarity->SetText(Data::EquipExtensions::ToName(item.Rarity));
    if (_equipName != nullptr)
        _equipName->SetText(item.Name);
    _equipIcon->SetSprite(item.Icon);
    _equipBack->Owner().SetActive(true);
    // Restarted for each item; without an animator the item simply appears.
    if (_animator != nullptr)
        _animator->Play(OPEN_STATE);
}
} // namespace UI
