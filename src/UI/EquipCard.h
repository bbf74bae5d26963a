#pragma once

#include "Data/Equip.h"
#include "Engine/Component.h"
#include "Engine/Event.h"

#include <optional>

namespace Data
{
class EquipData;
} // namespace Data

namespace Engine
{
class Button;
class ComponentRegistry;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace UI
{
// One item's card on the equipment screen: its icon on a back tinted by its rarity, the rarity's
// name and a mark while it is worn. A tap tells which item it shows.
class EquipCard : public Engine::Component
{
public:
    // Scene files: "equipRarity" (a text), "icon", "back" (images), "equipped" (the mark); the
    // button on its own object.
    static void Register(Engine::ComponentRegistry& registry);

    // Raised on a tap while the card shows an item.
    Engine::Event<const Data::Equip&> Clicked;

    // Without an item the icon hides and the back takes the Common colour.
    void SetEquip(const std::optional<Data::Equip>& equip, const Data::EquipData& data, bool isEquipped);
    const std::optional<Data::Equip>& Equip() const { return _equip; }
    Engine::Button* GetButton() const { return _button; }

protected:
    void Awake() override;

private:
    Engine::Text* _equipRarity = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Image* _back = nullptr;
    Engine::GameObject* _equipped = nullptr;
    std::optional<Data::Equip> _equip;
    Engine::Button* _button = nullptr;
    Engine::Subscription _click;
};
} // namespace UI
