#pragma once

#include "Data/BigDecimal.h"
#include "Data/GlobalUpgrade.h"
#include "Data/SoftBalance.h"
#include "Engine/Color.h"
#include "Engine/Component.h"
#include "Engine/Event.h"

namespace Engine
{
class Button;
class ComponentRegistry;
class Image;
class Text;
} // namespace Engine

namespace UI
{
// One line of the store-wide upgrades screen: the upgrade's title, description, icon and price, and its buy button.
class GlobalUpgradeLine : public Engine::Component
{
public:
    // Scene files: "title", "description", "price" (texts), "icon" (an image), "button", "redColor".
    static void Register(Engine::ComponentRegistry& registry);

    // Shows the upgrade; the button then raises UpgradeClicked with it.
    void SetUpgrade(const Data::GlobalUpgrade& upgrade);
    // The price white and the button usable exactly when the balance covers it.
    void UpdateMoney(const Data::SoftBalance& balance);
    // Stops raising UpgradeClicked and hides the line.
    void Hide();
    bool IsHidden() const { return _hidden; }

    const Data::GlobalUpgrade& Upgrade() const { return _upgrade; }
    Engine::Button* Button() const { return _button; }

    Engine::Event<const Data::GlobalUpgrade&> UpgradeClicked;

private:
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Text* _price = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Color _redColor;
    Data::GlobalUpgrade _upgrade;
    Engine::Subscription _click;
    bool _hidden = false;
};
} // namespace UI
