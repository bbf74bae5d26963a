/*
 * Leads the player through wearing a hat and then a hand item. ShowTutorial opens with the
 * equipment button, uses FirstIsWorn to decide which items still need wearing, and hands each card
 * to Wear, which points at the card and then at the wear button. Each pointer is awaited before
 * the next button is looked up.
 */
#include "Core/Level/Tutorial/TutorialStep9.h"

#include "Core/Level/EquipManager.h"
#include "Core/Level/IEquipButton.h"
#include "Core/Level/IEquipInfoScreen.h"
#include "Core/Level/IEquipScreen.h"
#include "Core/Level/Tutorial/ITutorialView.h"
#include "Engine/Container.h"
#include "Engine/Log.h"

#include <stdexcept>

namespace Core::Level::Tutorial
{
void TutorialStep9::Inject(Engine::Container& container)
{
    _button = container.TryResolve<IEquipButton>();
    _equip = &container.Resolve<EquipManager>();
    _view = container.TryResolve<ITutorialView>();
    _popup = container.TryResolve<IEquipScreen>();
    _infoPopup = container.TryResolve<IEquipInfoScreen>();
}

// One item of any type is enough; ShowTutorial skips the part whose item is missing.
bool TutorialStep9::CanStart() { return _equip->InventoryCount() > 0; }

Engine::Task<> TutorialStep9::ShowTutorial()
{
    if (_button == nullptr || _button->Button() == nullptr || _popup == nullptr || _infoPopup == nullptr)
        throw std::runtime_error("the equipment's step needs the equipment button and both equipment screens");
    co_await _view->PointerTo(*_button->Button(), BUTTON_OFFSET);

    // The tutorial's box gives a hat and a hand item; a box opened otherwise (its popup closed unopened before a
    // restart) may lack one, and a restart may find one worn: those parts are skipped, not waited for forever.
    if (Engine::Button* hat = _popup->FirstHat(); hat != nullptr && !FirstIsWorn(Data::EquipType::Hat))
        co_await Wear(*hat);
    else
        Engine::Log::Info("The equipment's step has no hat to wear and skips it");

    // Without a hat the step goes on to this part, but without a hand item to wear it ends here.
    if (_popup->FirstHand() == nullptr || FirstIsWorn(Data::EquipType::Hand))
    {
        Engine::Log::Info("The equipment's step has no hand item to wear and skips it");
        co_return;
    }
    Engine::Button* tab = _popup->HandsTab();
    if (tab == nullptr)
        throw std::runtime_error("the equipment screen has no hand items' tab");
    co_await _view->PointerTo(*tab, CARD_OFFSET);
    // Asked for again after the wait on the tab, since the card found earlier may be gone by now.
    Engine::Button* hand = _popup->FirstHand();
    if (hand == nullptr)
        throw std::runtime_error("the equipment screen lost its hand items");
    co_await Wear(*hand);
}

Engine::Task<> TutorialStep9::Wear(Engine::Button& card)
{
    co_await _view->PointerTo(card, CARD_OFFSET);
    Engine::Button* wear = _infoPopup->WearButton();
    if (wear == nullptr)
        throw std::runtime_error("the item's screen has no wear button");
    co_await _view->PointerTo(*wear, CARD_OFFSET);
}

bool TutorialStep9::FirstIsWorn(Data::EquipType type) const
{
    // The first item of the type decides: if the first hat is not worn but the second is, the
    // result is false. Owning none also gives false, so callers test for a card separately.
    for (const Data::Equip& item : _equip->Inventory())
        if (item.Type == type)
            return _equip->IsEquipped(item);
    return false;
}
} // namespace Core::Level::Tutorial
