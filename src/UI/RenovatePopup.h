#pragma once

#include "Core/Level/IRenovateScreen.h"
#include "Engine/Color.h"
#include "UI/BasePopup.h"

namespace Engine
{
class ComponentRegistry;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace UI
{
// The offer to renovate the shop and move to the next level: the price (or what is still to do), the loot boxes it
// brings, and this level and the next.
class RenovatePopup : public BasePopup, public Core::Level::IRenovateScreen
{
public:
    // The price's place while not every machine is at its maximum.
    static constexpr const char* UPGRADE_TEXT = "Upgrade";

    // Scene files: "close", "renovate" (a button), "price", "upgrade" (the requirement), "currentLevelName",
    // "nextLevelName", "lootBoxesCount" (texts), "currentLevelIcon", "nextLevelIcon" (images), "coinIcon" (an
    // object), "redColor".
    static void Register(Engine::ComponentRegistry& registry);

    using BasePopup::UpdateView;
    void UpdateView(bool canRenovate, bool enoughMoney, const Data::BigDecimal& price, std::int32_t maxLevel,
                    const Data::Level& current, const Data::Level& next) override;
    Engine::Event<>& RenovateClicked() override { return _renovateClicked; }

    Engine::Button* RenovateButton() const { return _renovate; }

protected:
    void Awake() override;

private:
    Engine::Event<> _renovateClicked;
    Engine::Button* _renovate = nullptr;
    Engine::Text* _price = nullptr;
    Engine::Text* _upgrade = nullptr;
    Engine::Text* _currentLevelName = nullptr;
    Engine::Text* _nextLevelName = nullptr;
    Engine::Text* _lootBoxesCount = nullptr;
    Engine::Image* _currentLevelIcon = nullptr;
    Engine::Image* _nextLevelIcon = nullptr;
    Engine::GameObject* _coinIcon = nullptr;
    Engine::Color _redColor;
    Engine::Subscription _renovateClick;
};
} // namespace UI
