#pragma once

#include "Core/Level/IEquipInfoScreen.h"
#include "Data/Equip.h"
#include "UI/BasePopup.h"

#include <optional>

namespace Data
{
class EquipData;
} // namespace Data

namespace Engine
{
class Button;
class ComponentRegistry;
class Container;
class Image;
class Text;
} // namespace Engine

namespace UI
{
class PopupsManager;

// One owned item, opened over the equipment popup, which stays visible beneath it: its name,
// rarity and bonuses, and a button to wear it or to take it off.
class EquipInfoPopup : public BasePopup, public Core::Level::IEquipInfoScreen
{
public:
    // Scene files: "close", "equipName", "equipRarity", "profitBonus", "firstAdditionStat",
    // "secondAdditionStat" (texts), "wear", "remove" (buttons), "icon", "back" (images).
    static void Register(Engine::ComponentRegistry& registry);

    bool HidePrevPopup() const override { return false; }
    // The popups manager and the catalogue.
    void Inject(Engine::Container& container);

    // Fills the popup with the item and opens it.
    void Show(const Data::Equip& item, bool isEquipped);
    const std::optional<Data::Equip>& Shown() const { return _equip; }
    Engine::Button* WearButton() const override { return _wear; }
    Engine::Button* RemoveButton() const { return _remove; }

    Engine::Event<const Data::Equip&>& WearClicked() override { return _wearClicked; }
    Engine::Event<const Data::Equip&>& RemoveClicked() override { return _removeClicked; }

protected:
    void Awake() override;

private:
    void Answer(Engine::Event<const Data::Equip&>& clicked);

    Engine::Event<const Data::Equip&> _wearClicked;
    Engine::Event<const Data::Equip&> _removeClicked;
    PopupsManager* _popupsManager = nullptr;
    const Data::EquipData* _equipData = nullptr;
    Engine::Text* _equipName = nullptr;
    Engine::Text* _equipRarity = nullptr;
    Engine::Text* _profitBonus = nullptr;
    Engine::Text* _firstAdditionStat = nullptr;
    Engine::Text* _secondAdditionStat = nullptr;
    Engine::Button* _wear = nullptr;
    Engine::Button* _remove = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Image* _back = nullptr;
    std::optional<Data::Equip> _equip;
    Engine::Subscription _wearClick;
    Engine::Subscription _removeClick;
};
} // namespace UI
