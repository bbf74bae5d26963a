#pragma once

#include "Core/Level/IGlobalUpgradesScreen.h"
#include "UI/BasePopup.h"

#include <vector>

namespace Data
{
class Currency;
class SoftBalance;
} // namespace Data

namespace Engine
{
class ComponentRegistry;
class Container;
class GameObject;
class RectTransform;
class Template;
} // namespace Engine

namespace UI
{
class GlobalUpgradeLine;

// The list of store-wide upgrades to buy: one line per upgrade not bought yet, stacked from the top, and a note once
// every one is bought.
class GlobalUpgradesPopup : public BasePopup, public Core::Level::IGlobalUpgradesScreen
{
public:
    // Scene files: "close", "lineTemplate" (a template whose root has a GlobalUpgradeLine), "linesRoot" (a
    // rectangle), "haveAllUpgrades" (an object), "lineSpacing" (canvas units from one line's top to the next's).
    static void Register(Engine::ComponentRegistry& registry);

    // The wallet.
    void Inject(Engine::Container& container);

    void Initialize(const std::vector<Data::GlobalUpgrade>& upgrades) override;
    void HideUpgrade(const Data::GlobalUpgrade& upgrade) override;
    Engine::Event<const Data::GlobalUpgrade&>& UpgradeClicked() override { return _upgradeClicked; }

    // The first shown line's buy button (null before Initialize or with every upgrade bought).
    Engine::Button* FirstLineButton() const override;
    const std::vector<GlobalUpgradeLine*>& Lines() const { return _lines; }

private:
    void OnSoftChanged(const Data::SoftBalance& balance);
    void Relayout();

    Engine::Event<const Data::GlobalUpgrade&> _upgradeClicked;
    Data::Currency* _currency = nullptr;
    const Engine::Template* _lineTemplate = nullptr;
    Engine::RectTransform* _linesRoot = nullptr;
    Engine::GameObject* _haveAllUpgrades = nullptr;
    float _lineSpacing = 0.0f;
    std::vector<GlobalUpgradeLine*> _lines;
    std::vector<Engine::Subscription> _lineClicks;
    Engine::Subscription _softChanged;
};
} // namespace UI
