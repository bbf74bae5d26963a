/*
 * Draws the equipment screen from callbacks rather than stored items: Initialize keeps functions
 * that return the inventory and the worn items, and UpdateView calls them afresh on each redraw. A
 * redraw refreshes the worn cards and the models on the preview figure, rebuilds both card grids
 * and then combines the bonuses. Clicks on worn and listed cards meet in OnCardClicked, which
 * opens the item's popup. UpdateView needs both Inject and Initialize to have run and returns
 * without drawing otherwise.
 */
#include "UI/EquipPopup.h"

#include "Core/Level/TemplateViews.h"
#include "Data/EquipData.h"
#include "Data/StatsExtensions.h"
#include "Engine/Animator.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/LayerMask.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/Template.h"
#include "Engine/TemplateLibrary.h"
#include "Engine/Transform.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/Vector2.h"
#include "UI/EquipCard.h"
#include "UI/EquipDummyData.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipTabs.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace UI
{
namespace
{
// Recurses through the children so that every part of a model lands on the given layer, not just
// its root object.
void SetLayer(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        SetLayer(*child, layer);
}
} // namespace

void EquipPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<EquipPopup>("EquipPopup",
                                  [](EquipPopup& popup, Engine::ComponentParams& params)
                                  {
                                      ReadFields(popup, params);
                                      params.Reference("infoPopup", popup._infoPopup);
                                      params.Reference("dummy", popup._dummy);
                                      params.Reference("equippedHat", popup._equippedHat);
                                      params.Reference("equippedHand", popup._equippedHand);
                                      popup._cardTemplate = params.GetTemplate("cardTemplate");
                                      params.Reference("hatsRoot", popup._hatsRoot);
                                      params.Reference("handsRoot", popup._handsRoot);
                                      params.Reference("hatsEmpty", popup._hatsEmpty, false);
                                      params.Reference("handsEmpty", popup._handsEmpty, false);
                                      params.References("equippedStat", popup._equippedStat);
                                      params.Reference("equippedStatRoot", popup._equippedStatRoot);
                                      params.Reference("tabs", popup._tabs);
                                      const Engine::Vector2 cell = params.Require<Engine::Vector2>("cardSize");
                                      // Written as a negated comparison so that NaN is refused
                                      // along with zero and negative sizes.
                                      if (!(cell.x > 0.0f) || !(cell.y > 0.0f))
                                          params.Fail("cardSize", "expected a width and a height above 0");
                                      popup._cardWidth = cell.x;
                                      popup._cardHeight = cell.y;
                                      // FillCards divides by the column count and takes remainders
                                      // with it, so it must never be 0.
                                      popup._columns = params.GetInt("columns", 4, 1, 20);
                                  });
}

void EquipPopup::Inject(Engine::Container& container)
{
    _equipData = &container.Resolve<Data::EquipData>();
    _tweens = &container.Resolve<Engine::TweenManager>();
    _templates = &container.Resolve<Engine::SceneManager>().Templates();
    // EquipTabs has no injection of its own, so the popup passes the tweens on.
    if (_tabs != nullptr)
        _tabs->SetTweens(_tweens);
}

void EquipPopup::Awake()
{
    // The worn cards outlive a refresh, so their subscriptions have their own fields; _cardClicks
    // is emptied by each UpdateView and would drop them.
    BasePopup::Awake();
    // A popup built by code (tests of the registry) may have none of its parts.
    if (_equippedHat != nullptr)
        _equippedHatClick =
            _equippedHat->Clicked.SubscribeScoped([this](const Data::Equip& item) { OnCardClicked(item); });
    if (_equippedHand != nullptr)
        _equippedHandClick =
            _equippedHand->Clicked.SubscribeScoped([this](const Data::Equip& item) { OnCardClicked(item); });
}

void EquipPopup::Initialize(Items hats, Items hands, IsWorn isEquipped, Worn hat, Worn hand)
{
    _hatsInInventory = std::move(hats);
    _handsInInventory = std::move(hands);
    _isEquipped = std::move(isEquipped);
    _hat = std::move(hat);
    _hand = std::move(hand);
    if (_dummy == nullptr)
        return;
    _dummy->Root->SetActive(false);
    // The first child already under HatsRoot is taken as the figure's own hat. It is looked up
    // here, before UpdateView puts worn models under the same root; with no child it stays null
    // and UpdateView skips it.
    _defaultHat = _dummy->HatsRoot->ChildCount() > 0 ? &_dummy->HatsRoot->GetChild(0).Owner() : nullptr;
}

void EquipPopup::OnEnable()
{
    // Each opening starts at the top of both lists, where the worn items' cards are.
    for (Engine::GameObject* root : {_hatsRoot, _handsRoot})
        if (auto* scroll = root != nullptr ? root->GetComponentInParent<Engine::ScrollRect>() : nullptr)
            scroll->SetOffset(0.0f);
    BasePopup::OnEnable();
    // Until Initialize has set _hat there is nothing to dress the figure with, so it stays off.
    if (_dummy != nullptr && _hat)
        _dummy->Root->SetActive(true);
}

void EquipPopup::OnDisable()
{
    if (_dummy != nullptr && _dummy->Root != nullptr)
        _dummy->Root->SetActive(false);
}

void EquipPopup::UpdateView()
{
    if (!_hat || _equipData == nullptr || _dummy == nullptr)
        return;
    // The hat and the hand item go through the same steps, each with its own instance and last
    // name, so changing one leaves the other's model alone.
    ShowWorn(_hat(), *_dummy->HatsRoot, _dummyHatInstance, _lastHat, HAT_PUNCH, *_equippedHat);
    // The figure's own hat gives way to a worn one and comes back when the hat is taken off.
    if (_defaultHat != nullptr)
        _defaultHat->SetActive(!_hat().has_value());
    ShowWorn(_hand(), *_dummy->HandsRoot, _dummyHandInstance, _lastHand, HAND_PUNCH, *_equippedHand);
    // Both lists share _cardClicks, so it is cleared once here, before the old cards are
    // destroyed. Clearing it inside FillCards would drop the hats' clicks while the hands are
    // being filled.
    _cardClicks.clear();
    FillCards(_hatsInInventory, *_hatsRoot, _hats);
    FillCards(_handsInInventory, *_handsRoot, _hands);
    if (_hatsEmpty != nullptr)
        _hatsEmpty->SetActive(_hats.empty());
    if (_handsEmpty != nullptr)
        _handsEmpty->SetActive(_hands.empty());
    ShowBonuses();
}

// Refreshes the card every time but swaps the model only when the item's name changes. The
// instance and last parameters are references to the popup's fields, so the next call sees what
// this one left on the figure.
void EquipPopup::ShowWorn(const std::optional<Data::Equip>& item, Engine::Transform& root,
                          Engine::GameObject*& instance, std::optional<std::string>& last, float punch, EquipCard& card)
{
    // Comes before the name check, so the card is still refreshed when the model is kept.
    card.SetEquip(item, *_equipData, false);
    const std::optional<std::string> name = item ? std::optional(item->Name) : std::nullopt;
    // The same item again keeps its model, unpunched.
    if (name == last)
        return;
    last = name;
    if (instance != nullptr)
    {
        // The punch may still be running on the old model, so it is ended before its transform
        // goes away.
        _tweens->Kill(&instance->GetTransform());
        Engine::GameObject::Destroy(*instance);
        // Cleared at once because the method may return just below with no item, and DummyHat or
        // DummyHand would then hand out a destroyed object.
        instance = nullptr;
    }
    if (!item)
        return;
    instance = &_templates->Get(item->Model).Instantiate(root.Owner());
    // The model stands still on the figure: whatever it plays on the cashier stops, and only the punch moves it.
    std::vector<Engine::Animator*> animators;
    instance->GetComponentsInChildren(animators, true);
    for (Engine::Animator* animator : animators)
        animator->SetEnabled(false);
    _tweens->Kill(&instance->GetTransform());
    SetLayer(*instance, Engine::LayerMask::NameToLayer(PREVIEW_LAYER));
    _tweens->PunchScale(instance->GetTransform(), {punch, punch, punch}, PUNCH_DURATION, PUNCH_VIBRATO, 1.0f);
}

// Rebuilds one list from scratch: old cards are destroyed, one card is made per item, and then the
// grid and the content height are worked out. Pointers to earlier cards are invalid after this
// call.
void EquipPopup::FillCards(const Items& items, Engine::GameObject& root, std::vector<EquipCard*>& cards)
{
    for (EquipCard* card : cards)
        Engine::GameObject::Destroy(card->Owner());
    cards.clear();
    const auto make = Core::Level::TemplateViews::Of<EquipCard>(*_cardTemplate, "EquipCard");
    EquipCard* worn = nullptr;
    for (const Data::Equip& item : items())
    {
        EquipCard& card = make(root.GetTransform());
        const bool isWorn = _isEquipped(item);
        card.SetEquip(item, *_equipData, isWorn);
        _cardClicks.push_back(
            card.Clicked.SubscribeScoped([this](const Data::Equip& clicked) { OnCardClicked(clicked); }));
        cards.push_back(&card);
        // Should several items count as worn, each is marked so, but the last one found is moved
        // to the front.
        if (isWorn)
            worn = &card;
    }
    // The worn item's card comes first on screen; the list keeps inventory order.
    if (worn != nullptr)
        worn->GetTransform().SetAsFirstSibling();
    const std::size_t columns = static_cast<std::size_t>(_columns);
    // Goes by the root's children and not by the cards vector, because only the sibling order
    // reflects the worn card's move to the front.
    for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i)
    {
        auto* rect = root.GetTransform().GetChild(i).Owner().GetComponent<Engine::RectTransform>();
        if (rect == nullptr)
            continue;
        // With 4 columns and 200 by 200 cells, index 5 gives column 1 and row 1, so the card sits
        // at (200, -200); y is negative because rows run downwards.
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        rect->SetAnchoredPosition({column * _cardWidth, -row * _cardHeight});
    }
    // The list is as tall as its rows, so a list with more cards than fit scrolls.
    if (auto* content = root.GetComponent<Engine::RectTransform>())
    {
        // The division is done in floats so that a part-filled row counts as a whole one: 5 cards
        // in 4 columns give 1.25, rounded up to 2 rows. An empty list gets height 0.
        const float rows = std::ceil(static_cast<float>(cards.size()) / static_cast<float>(columns));
        content->SetSizeDelta({content->SizeDelta().x, rows * _cardHeight});
    }
    // The list may have just become shorter, so the scroll position is brought back into range
    // after the new height is set.
    if (auto* scroll = root.GetComponentInParent<Engine::ScrollRect>())
        scroll->Clamp();
}

// Combines the bonuses of both worn items into one entry per stat and writes them to the texts in
// the order the stats first appear, the hat's before the hand item's.
void EquipPopup::ShowBonuses()
{
    const std::optional<Data::Equip> hat = _hat();
    const std::optional<Data::Equip> hand = _hand();
    _equippedStatRoot->SetActive(hat.has_value() || hand.has_value());
    std::vector<std::pair<Data::StatType, float>> bonuses;
    // Values of the same stat multiply rather than add: 1.5 from the hat and 1.2 from the hand
    // item show as 1.8. The linear search keeps the order of first appearance.
    const auto add = [&bonuses](Data::StatType stat, float value)
    {
        for (auto& [each, total] : bonuses)
            if (each == stat)
            {
                total *= value;
                return;
            }
        bonuses.emplace_back(stat, value);
    };
    for (const std::optional<Data::Equip>* item : {&hat, &hand})
    {
        if (!item->has_value())
            continue;
        // Each worn item gives an income factor by its rarity, and an additional income stat
        // multiplies into the same entry.
        add(Data::StatType::Income, _equipData->GetIncomeStat((*item)->Rarity));
        for (const Data::EquipStat& stat : (*item)->AdditionalStats)
            add(stat.StatType, stat.Value);
    }
    // All texts are hidden first, so none left from a previous refresh stays visible when there
    // are now fewer bonuses.
    for (Engine::Text* text : _equippedStat)
        text->Owner().SetActive(false);
    // Fewer texts than bonuses shows what fits; the data check reports such a screen.
    if (bonuses.size() > _equippedStat.size())
        Engine::Log::Warning("EquipPopup: " + std::to_string(bonuses.size()) + " bonuses but only " +
                             std::to_string(_equippedStat.size()) + " texts to show them");
    for (std::size_t i = 0; i < bonuses.size() && i < _equippedStat.size(); ++i)
    {
        _equippedStat[i]->SetText(Data::StatsExtensions::ToText(bonuses[i].first, bonuses[i].second));
        _equippedStat[i]->Owner().SetActive(true);
    }
}

void EquipPopup::OnCardClicked(const Data::Equip& item)
{
    // A copy: opening the item's popup may refresh this one, which rebuilds the cards.
    const Data::Equip shown = item;
    // Whether the item is worn is asked at the moment of the click, not taken from what the card
    // showed when it was built.
    _infoPopup->Show(shown, _isEquipped(shown));
}

// The vector keeps inventory order, so this need not be the card shown first on screen. The button
// belongs to a card that the next UpdateView destroys, so fetch it again after a refresh.
Engine::Button* EquipPopup::FirstHat() const { return _hats.empty() ? nullptr : _hats.front()->GetButton(); }
Engine::Button* EquipPopup::FirstHand() const { return _hands.empty() ? nullptr : _hands.front()->GetButton(); }

Engine::Button* EquipPopup::HandsTab() const { return _tabs != nullptr ? _tabs->Hands() : nullptr; }
} // namespace UI
