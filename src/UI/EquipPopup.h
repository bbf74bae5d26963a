#pragma once

#include "Core/Level/IEquipScreen.h"
#include "UI/BasePopup.h"

#include <optional>
#include <string>
#include <vector>

namespace Data
{
class EquipData;
} // namespace Data

namespace Engine
{
class Button;
class ComponentRegistry;
class Container;
class GameObject;
class Template;
class TemplateLibrary;
class Text;
class Transform;
class TweenManager;
} // namespace Engine

namespace UI
{
class EquipCard;
class EquipDummyData;
class EquipInfoPopup;
class EquipTabs;

// The cashier's equipment: a live preview of the figure in the worn hat and hand item, the two
// worn cards, the summed bonuses and the owned hats and hand items as cards; a card opens the item.
class EquipPopup : public BasePopup, public Core::Level::IEquipScreen
{
public:
    // A model put on the figure is punched: its scale swings out by the punch on every axis and
    // back, PUNCH_VIBRATO times over PUNCH_DURATION seconds.
    static constexpr float PUNCH_DURATION = 0.1f;
    static constexpr int PUNCH_VIBRATO = 2;
    static constexpr float HAT_PUNCH = 0.075f;
    static constexpr float HAND_PUNCH = 0.3f;
    // The layer the preview's camera draws.
    static constexpr const char* PREVIEW_LAYER = "Equip";

    // Scene files: "close", "infoPopup" (the item's popup), "dummy" (the preview figure),
    // "equippedHat", "equippedHand" (cards), "cardTemplate" (a template with an EquipCard on its
    // root), "hatsRoot", "handsRoot" (the lists' rectangles), "equippedStat" (the bonus texts, in
    // order), "equippedStatRoot" (their block), "tabs", "cardSize" ([width, height] of a grid cell)
    // and "columns". A list's rectangle grows with its rows; under a ScrollRect it scrolls when
    // they do not fit. Optional "hatsEmpty" and "handsEmpty" show exactly while their list has no card
    // (saying where items come from), so an empty list never reads as a blank screen.
    static void Register(Engine::ComponentRegistry& registry);

    // The catalogue, the tweens and the templates.
    void Inject(Engine::Container& container);

    void Initialize(Items hats, Items hands, IsWorn isEquipped, Worn hat, Worn hand) override;
    void UpdateView() override;

    // The first inventory card's button in inventory order; none when the list is empty.
    Engine::Button* FirstHat() const override;
    Engine::Button* FirstHand() const override;
    // The hand items' tab of the tab strip among the popup's children.
    Engine::Button* HandsTab() const override;
    const std::vector<EquipCard*>& HatCards() const { return _hats; }
    const std::vector<EquipCard*>& HandCards() const { return _hands; }
    std::size_t EquippedStatCount() const { return _equippedStat.size(); }
    const std::vector<Engine::Text*>& EquippedStat() const { return _equippedStat; }
    EquipDummyData* Dummy() const { return _dummy; }
    Engine::GameObject* DummyHat() const { return _dummyHatInstance; }
    Engine::GameObject* DummyHand() const { return _dummyHandInstance; }
    EquipTabs* Tabs() const { return _tabs; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowWorn(const std::optional<Data::Equip>& item, Engine::Transform& root, Engine::GameObject*& instance,
                  std::optional<std::string>& last, float punch, EquipCard& card);
    void FillCards(const Items& items, Engine::GameObject& root, std::vector<EquipCard*>& cards);
    void ShowBonuses();
    void OnCardClicked(const Data::Equip& item);

    EquipInfoPopup* _infoPopup = nullptr;
    const Data::EquipData* _equipData = nullptr;
    EquipDummyData* _dummy = nullptr;
    EquipCard* _equippedHat = nullptr;
    EquipCard* _equippedHand = nullptr;
    const Engine::Template* _cardTemplate = nullptr;
    Engine::GameObject* _hatsRoot = nullptr;
    Engine::GameObject* _handsRoot = nullptr;
    Engine::GameObject* _hatsEmpty = nullptr;
    Engine::GameObject* _handsEmpty = nullptr;
    std::vector<Engine::Text*> _equippedStat;
    Engine::GameObject* _equippedStatRoot = nullptr;
    EquipTabs* _tabs = nullptr;
    float _cardWidth = 200.0f;
    float _cardHeight = 200.0f;
    int _columns = 4;

    Items _hatsInInventory;
    Items _handsInInventory;
    std::vector<EquipCard*> _hats;
    std::vector<EquipCard*> _hands;
    IsWorn _isEquipped;
    Worn _hat;
    Worn _hand;
    Engine::GameObject* _dummyHandInstance = nullptr;
    Engine::GameObject* _dummyHatInstance = nullptr;
    Engine::GameObject* _defaultHat = nullptr;
    std::optional<std::string> _lastHat;
    std::optional<std::string> _lastHand;

    Engine::TweenManager* _tweens = nullptr;
    Engine::TemplateLibrary* _templates = nullptr;
    std::vector<Engine::Subscription> _cardClicks;
    Engine::Subscription _equippedHatClick;
    Engine::Subscription _equippedHandClick;
};
} // namespace UI
