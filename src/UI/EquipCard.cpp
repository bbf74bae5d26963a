/*
 * Displays one optional item and reports clicks on it. SetEquip stores the item and redraws the
 * card from it and the equipment data; the click handler made in Awake raises Clicked with
 * whatever item is stored at that moment, so a card can be refilled without subscribing again.
 */
#include "UI/EquipCard.h"

#include "Data/EquipData.h"
#include "Data/EquipExtensions.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace UI
{
void EquipCard::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<EquipCard>("EquipCard",
                                 [](EquipCard& card, Engine::ComponentParams& params)
                                 {
                                     params.Reference("equipRarity", card._equipRarity);
                                     params.Reference("icon", card._icon);
                                     params.Reference("back", card._back);
                                     params.Reference("equipped", card._equipped);
                                 });
}

void EquipCard::Awake()
{
    _button = Owner().GetComponent<Engine::Button>();
    if (_button != nullptr)
        _click = _button->OnClick.SubscribeScoped(
            [this]
            {
                // An empty card stays silent, as there is no item to pass on.
                if (_equip.has_value())
                    Clicked.Raise(*_equip);
            });
}

void EquipCard::SetEquip(const std::optional<Data::Equip>& equip, const Data::EquipData& data, bool isEquipped)
{
    // The card keeps its own copy, which both Equip() and the click handler read later.
    _equip = equip;
    if (!equip.has_value())
    {
        _icon->Owner().SetActive(false);
        _back->SetColor(data.GetRarityColor(Data::EquipRarity::Common));
        return;
    }
    _equipRarity->SetText(Data::EquipExtensions::ToName(equip->Rarity));
    _back->SetColor(data.GetRarityColor(equip->Rarity));
    _icon->SetSprite(equip->Icon);
    // The icon is switched back on because an earlier call without an item may have hidden it.
    _icon->Owner().SetActive(true);
    _equipped->SetActive(isEquipped);
}
} // namespace UI
