/*
 * Presents one item with its bonuses and lets the player wear or remove it. Show stores the item,
 * fills the views and asks the popups manager to open the popup. A click on either button goes
 * through Answer, which raises the matching event with the stored item and then closes the popup.
 */
#include "UI/EquipInfoPopup.h"

#include "Data/EquipData.h"
#include "Data/EquipExtensions.h"
#include "Data/StatsExtensions.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/PopupsManager.h"

namespace UI
{
void EquipInfoPopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<EquipInfoPopup>("EquipInfoPopup",
                                      [](EquipInfoPopup& popup, Engine::ComponentParams& params)
                                      {
                                          ReadFields(popup, params);
                                          params.Reference("equipName", popup._equipName);
                                          params.Reference("equipRarity", popup._equipRarity);
                                          params.Reference("profitBonus", popup._profitBonus);
                                          params.Reference("firstAdditionStat", popup._firstAdditionStat);
                                          params.Reference("secondAdditionStat", popup._secondAdditionStat);
                                          params.Reference("wear", popup._wear);
                                          params.Reference("remove", popup._remove);
                                          params.Reference("icon", popup._icon);
                                          params.Reference("back", popup._back);
                                      });
}

// Both are resolved as required services, and Show relies on them, so this must run before it.
void EquipInfoPopup::Inject(Engine::Container& container)
{
    _popupsManager = &container.Resolve<PopupsManager>();
    _equipData = &container.Resolve<Data::EquipData>();
}

void EquipInfoPopup::Awake()
{
    BasePopup::Awake();
    if (_wear != nullptr)
        _wearClick = _wear->OnClick.SubscribeScoped([this] { Answer(_wearClicked); });
    if (_remove != nullptr)
        _removeClick = _remove->OnClick.SubscribeScoped([this] { Answer(_removeClicked); });
}

// Shared by both buttons; the caller passes the event that stands for the button clicked.
void EquipInfoPopup::Answer(Engine::Event<const Data::Equip&>& clicked)
{
    // Before the first Show there is no item, so a click neither raises an event nor closes the
    // popup.
    if (!_equip.has_value())
        return;
    // A copy: the handlers may change what this popup shows.
    const Data::Equip item = *_equip;
    // Handlers run while the popup is still open; closing comes after they return.
    clicked.Raise(item);
    Close();
}

void EquipInfoPopup::Show(const Data::Equip& item, bool isEquipped)
{
    _equip = item;
    const Engine::Color color = _equipData->GetRarityColor(item.Rarity);
    _equipName->SetText(item.Name);
    _equipRarity->SetText(Data::EquipExtensions::ToName(item.Rarity));
    _equipRarity->SetColor(color);
    // The income bonus is looked up by rarity, unlike the additional stats, which come from the
    // item itself.
    _profitBonus->SetText(
        Data::StatsExtensions::ToText(Data::StatType::Income, _equipData->GetIncomeStat(item.Rarity)));
    _back->SetColor(color);
    _icon->SetSprite(item.Icon);
    // Exactly one of the two buttons is visible, depending on whether the item is already worn.
    _wear->Owner().SetActive(!isEquipped);
    _remove->Owner().SetActive(isEquipped);
    Engine::Text* lines[] = {_firstAdditionStat, _secondAdditionStat};
    for (std::size_t i = 0; i < 2; ++i)
    {
        // With one additional stat, 1 > 0 shows the first line and 1 > 1 hides the second. Hiding
        // matters because the popup is reused and a line may hold an earlier item's text; stats
        // past the second get no line.
        const bool has = item.AdditionalStats.size() > i;
        lines[i]->Owner().SetActive(has);
        if (has)
            lines[i]->SetText(
                Data::StatsExtensions::ToText(item.AdditionalStats[i].StatType, item.AdditionalStats[i].Value));
    }
    // Opening comes last, when the views already hold the new item.
    _popupsManager->Show<EquipInfoPopup>();
}
} // namespace UI
