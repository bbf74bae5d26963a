#pragma once

#include "Common/IInstaller.h"
#include "Engine/Component.h"

#include <cstddef>

namespace Engine
{
class ComponentRegistry;
class ParticleEffect;
class RectTransform;
class Template;
} // namespace Engine

namespace UI
{
class CurrencyPanel;
class EquipButton;
class EquipInfoPopup;
class EquipPopup;
class GlobalUpgradesButton;
class GlobalUpgradesPopup;
class LootBoxesButton;
class LootBoxesPopup;
class MachineUI;
class OpenLevelPopup;
class PopupsManager;
class RateUsPopup;
class RenovateButton;
class RenovatePopup;
class SettingsButton;
class SettingsPopup;

// The level's screens as the container sees them: the label pools, the machine panel, the popups
// with their registry, the main-screen buttons and the money panel, all set in the scene file.
class UserInterfaceInstaller : public Engine::Component, public Common::IInstaller
{
public:
    static constexpr std::size_t LABELS_POOL_SIZE = 5;

    // Scene files: "unitsUIRoot", "cashierTemplate", "customerTemplate", "priceTemplate",
    // "machineUI", "popupsManager" and "currencyPanel" are required; "coinBlast", the popups
    // ("upgradesPopup", "renovatePopup", "openLevelPopup", "settingsPopup", "equipPopup",
    // "lootBoxesPopup", "equipInfoPopup", "rateUsPopup") and the buttons ("upgradesButton", "renovateButton",
    // "settingsButton", "equipButton", "lootBoxesButton") are bound when present.
    static void Register(Engine::ComponentRegistry& registry);

    void InstallBindings(Engine::Container& container) override;

private:
    Engine::RectTransform* _unitsUIRoot = nullptr;
    const Engine::Template* _cashierTemplate = nullptr;
    const Engine::Template* _customerTemplate = nullptr;
    const Engine::Template* _priceTemplate = nullptr;
    MachineUI* _machineUI = nullptr;
    Engine::ParticleEffect* _coinBlast = nullptr;
    PopupsManager* _popupsManager = nullptr;
    GlobalUpgradesPopup* _upgradesPopup = nullptr;
    RenovatePopup* _renovatePopup = nullptr;
    OpenLevelPopup* _openLevelPopup = nullptr;
    SettingsPopup* _settingsPopup = nullptr;
    EquipPopup* _equipPopup = nullptr;
    LootBoxesPopup* _lootBoxesPopup = nullptr;
    EquipInfoPopup* _equipInfoPopup = nullptr;
    RateUsPopup* _rateUsPopup = nullptr;
    GlobalUpgradesButton* _upgradesButton = nullptr;
    RenovateButton* _renovateButton = nullptr;
    CurrencyPanel* _currencyPanel = nullptr;
    SettingsButton* _settingsButton = nullptr;
    EquipButton* _equipButton = nullptr;
    LootBoxesButton* _lootBoxesButton = nullptr;
};
} // namespace UI
