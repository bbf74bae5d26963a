/*
 * Shows one upgrade and reports clicks on its button. SetUpgrade stores a copy that later steps
 * rely on: UpdateMoney compares its price with the balance, and a click raises UpgradeClicked with
 * it. SetUpgrade therefore has to come before UpdateMoney.
 */
#include "UI/GlobalUpgradeLine.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace UI
{
void GlobalUpgradeLine::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<GlobalUpgradeLine>("GlobalUpgradeLine",
                                         [](GlobalUpgradeLine& line, Engine::ComponentParams& params)
                                         {
                                             params.Reference("title", line._title);
                                             params.Reference("description", line._description);
                                             params.Reference("price", line._price);
                                             params.Reference("icon", line._icon);
                                             params.Reference("button", line._button);
                                             line._redColor = params.Require<Engine::Color>("redColor");
                                         });
}

void GlobalUpgradeLine::SetUpgrade(const Data::GlobalUpgrade& upgrade)
{
    _upgrade = upgrade;
    _hidden = false;
    // The subscription is held in _click so that Hide can end it by itself.
    _click = _button->OnClick.SubscribeScoped([this] { UpgradeClicked.Raise(_upgrade); });
    _title->SetText(upgrade.Title);
    _description->SetText(upgrade.Description);
    _price->SetText(upgrade.Price().ToString());
    _icon->SetSprite(upgrade.Icon);
}

void GlobalUpgradeLine::UpdateMoney(const Data::SoftBalance& balance)
{
    // A balance equal to the price is enough: with a price of 100, a balance of 100 enables the
    // button and 99 does not.
    const bool affordable = balance >= _upgrade.Price();
    _price->SetColor(affordable ? Engine::Color::White() : _redColor);
    _button->SetInteractable(affordable);
}

void GlobalUpgradeLine::Hide()
{
    _click.Reset();
    // GlobalUpgradesPopup reads this flag, not the object's active state, to skip the line in its
    // layout and to tell when none is left.
    _hidden = true;
    Owner().SetActive(false);
}
} // namespace UI
