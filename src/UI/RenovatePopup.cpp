/*
 * Shows the renovation offer and passes the player's tap on as an event. UpdateView fills the
 * whole view from values the caller has already worked out, so no price or level rule is decided
 * here. It uses the views unchecked, so the scene's references must be in place before the first
 * call.
 */
#include "UI/RenovatePopup.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <fmt/format.h>

namespace UI
{
void RenovatePopup::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<RenovatePopup>("RenovatePopup",
                                     [](RenovatePopup& popup, Engine::ComponentParams& params)
                                     {
                                         ReadFields(popup, params);
                                         params.Reference("renovate", popup._renovate);
                                         params.Reference("price", popup._price);
                                         params.Reference("upgrade", popup._upgrade);
                                         params.Reference("currentLevelName", popup._currentLevelName);
                                         params.Reference("nextLevelName", popup._nextLevelName);
                                         params.Reference("lootBoxesCount", popup._lootBoxesCount);
                                         params.Reference("currentLevelIcon", popup._currentLevelIcon);
                                         params.Reference("nextLevelIcon", popup._nextLevelIcon);
                                         params.Reference("coinIcon", popup._coinIcon);
                                         // Required rather than defaulted, since UpdateView uses
                                         // it to mark a price the player cannot pay.
                                         popup._redColor = params.Require<Engine::Color>("redColor");
                                     });
}

void RenovatePopup::Awake()
{
    BasePopup::Awake();
    // The click is only forwarded; whoever listens to RenovateClicked carries out the renovation.
    if (_renovate != nullptr)
        _renovateClick = _renovate->OnClick.SubscribeScoped([this] { _renovateClicked.Raise(); });
}

void RenovatePopup::UpdateView(bool canRenovate, bool enoughMoney, const Data::BigDecimal& price, std::int32_t maxLevel,
                               const Data::Level& current, const Data::Level& next)
{
    _upgrade->SetText(fmt::format("Upgrade all stations to level {} first", maxLevel));
    // The requirement shows only while it is unmet; with maxLevel 25 it asks for all stations at
    // level 25.
    _upgrade->Owner().SetActive(!canRenovate);
    _renovate->SetInteractable(canRenovate && enoughMoney);
    // Red means that money alone is lacking. While stations still need upgrading the label holds
    // UPGRADE_TEXT instead of a price, so it stays white and the coin is hidden.
    _price->SetColor(canRenovate && !enoughMoney ? _redColor : Engine::Color::White());
    _price->SetText(canRenovate ? price.ToString() : UPGRADE_TEXT);
    _coinIcon->SetActive(canRenovate);
    // The reward belongs to the level being moved to, so a count of 3 there reads as 3x.
    _lootBoxesCount->SetText(fmt::format("{}x", next.LootBoxesCountReward));
    _currentLevelName->SetText(current.Name);
    _nextLevelName->SetText(next.Name);
    _currentLevelIcon->SetSprite(current.Icon);
    _nextLevelIcon->SetSprite(next.Icon);
}
} // namespace UI
