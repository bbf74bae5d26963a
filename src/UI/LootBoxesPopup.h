#pragma once

#include "Core/Level/ILootBoxesScreen.h"
#include "Engine/Task.h"
#include "UI/BasePopup.h"

#include <string>
#include <string_view>

namespace Engine
{
class Animator;
class Button;
class ComponentRegistry;
class Container;
class GameObject;
class Image;
class TaskOwner;
class Text;
} // namespace Engine

namespace UI
{
class PopupsManager;

// Opens one loot box with a tap and reveals its two items one after the other, each with the
// "lootbox-open" animation; a tap after each (not before a second has passed) goes on. Then it
// closes and tells the loot boxes, which open it again while boxes remain.
class LootBoxesPopup : public BasePopup, public Core::Level::ILootBoxesScreen
{
public:
    static constexpr const char* OPEN_STATE = "lootbox-open";
    static constexpr double REVEAL_WAIT = 1.0;

    // Scene files: "close", "button" (the big tap target), "itemsCount", "equipRarity" (texts),
    // "equipIcon", "equipBack" (images), "cards" (the pile shown before the first item) and,
    // optionally, "itemsLeft" (the words under the count), "equipName" (the revealed item's name)
    // and "hint" (what the next tap does).
    static void Register(Engine::ComponentRegistry& registry);
    // The words under a count: "items in this box" before the box is opened, then "item left in
    // this box" and "items left in this box".
    static std::string CountLabel(std::string_view count);
    // What the next tap does at that count: open the box, show the next item, or go on (close, or
    // open the next box).
    static std::string HintFor(std::string_view count);

    // The level's routines and the popups manager.
    void Inject(Engine::Container& container);

    void Initialize(RollBox rollBox, const Data::EquipData& data) override;
    Engine::Event<>& Opened() override { return _opened; }
    void Show() override;

    Engine::Button* OpenButton() const { return _button; }
    // Whether a box's items are being revealed.
    bool IsRevealing() const { return _revealing; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnOpenTapped();
    Engine::Task<> Reveal(std::pair<Data::Equip, Data::Equip> items);
    void ShowItem(const Data::Equip& item, const char* count);
    void SetCount(const char* count);

    Engine::Event<> _opened;
    Engine::Button* _button = nullptr;
    Engine::Text* _itemsCount = nullptr;
    Engine::Text* _itemsLeft = nullptr;
    Engine::Image* _equipIcon = nullptr;
    Engine::Image* _equipBack = nullptr;
    Engine::Text* _equipRarity = nullptr;
    Engine::Text* _equipName = nullptr;
    Engine::Text* _hint = nullptr;
    Engine::GameObject* _cards = nullptr;
    Engine::Animator* _animator = nullptr;
    RollBox _rollBox;
    const Data::EquipData* _equipData = nullptr;
    Engine::TaskOwner* _tasks = nullptr;
    PopupsManager* _popupsManager = nullptr;
    Engine::Subscription _tap;
    bool _opening = false;
    bool _revealing = false;
    bool _clicked = false;
};
} // namespace UI
