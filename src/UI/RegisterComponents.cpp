#include "UI/RegisterComponents.h"

#include "Engine/ComponentRegistry.h"
#include "UI/ButtonSound.h"
#include "UI/CashierBoostButton.h"
#include "UI/CashierUI.h"
#include "UI/CurrencyPanel.h"
#include "UI/CustomerUI.h"
#include "UI/EquipButton.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipPopup.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/HoldableButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/LoadingUI.h"
#include "UI/LootBoxesButton.h"
#include "UI/LootBoxesPopup.h"
#include "UI/MachineUI.h"
#include "UI/MachinesBoostButton.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/PopupsManager.h"
#include "UI/PriceUI.h"
#include "UI/RenovateButton.h"
#include "UI/RenovatePopup.h"
#include "UI/RewardedAdButton.h"
#include "UI/SafeArea.h"
#include "UI/ScalableButton.h"
#include "UI/SettingsButton.h"
#include "UI/SettingsPopup.h"
#include "UI/TapButton.h"
#include "UI/TimeLimitedViewUI.h"
#include "UI/UserInterfaceInstaller.h"

#include <string>

namespace UI
{
namespace
{
// A popup whose only field so far is its close button.
template <typename T> void RegisterPopup(Engine::ComponentRegistry& registry, std::string name)
{
    registry.Register<T>(std::move(name),
                         [](T& popup, Engine::ComponentParams& params) { BasePopup::ReadFields(popup, params); });
}
} // namespace

void RegisterComponents(Engine::ComponentRegistry& registry)
{
    PopupsManager::Register(registry);
    RegisterPopup<GlobalUpgradesPopup>(registry, "GlobalUpgradesPopup");
    RegisterPopup<RenovatePopup>(registry, "RenovatePopup");
    RegisterPopup<EquipPopup>(registry, "EquipPopup");
    RegisterPopup<EquipInfoPopup>(registry, "EquipInfoPopup");
    RegisterPopup<LootBoxesPopup>(registry, "LootBoxesPopup");
    RegisterPopup<SettingsPopup>(registry, "SettingsPopup");

    GlobalUpgradesButton::Register(registry);
    RenovateButton::Register(registry);
    EquipButton::Register(registry);
    LootBoxesButton::Register(registry);
    SettingsButton::Register(registry);
    OfflineIncomePopup::Register(registry);
    RewardedAdButton::Register(registry);
    IncomeBoostButton::Register(registry);
    CashierBoostButton::Register(registry);
    MachinesBoostButton::Register(registry);
    TimeLimitedViewUI::Register(registry);

    TapButton::Register(registry);
    HoldableButton::Register(registry);
    ScalableButton::Register(registry);
    ButtonSound::Register(registry);

    CurrencyPanel::Register(registry);
    SafeArea::Register(registry);
    LoadingUI::Register(registry);

    MachineUI::Register(registry);
    CustomerUI::Register(registry);
    CashierUI::Register(registry);
    PriceUI::Register(registry);
    UserInterfaceInstaller::Register(registry);
}
} // namespace UI
