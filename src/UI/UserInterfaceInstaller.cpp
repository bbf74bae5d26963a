#include "UI/UserInterfaceInstaller.h"

#include "UI/LabelPool.h"

#include "Core/Level/TemplateViews.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/UI/RectTransform.h"
#include "UI/CashierUI.h"
#include "UI/CurrencyPanel.h"
#include "UI/CustomerUI.h"
#include "UI/EquipButton.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipPopup.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/LootBoxesButton.h"
#include "UI/LootBoxesPopup.h"
#include "UI/MachineUI.h"
#include "UI/PopupsManager.h"
#include "UI/PriceUI.h"
#include "UI/RenovateButton.h"
#include "UI/RenovatePopup.h"
#include "UI/SettingsButton.h"
#include "UI/SettingsPopup.h"

#include <functional>
#include <memory>
#include <string>

namespace UI
{
namespace
{
// A pool's objects are made under its group, and the group is moved under the units root before
// the first one, so every label finds the canvas three levels up when it is created.
template <typename T>
std::function<T&(Engine::Transform&)> UnderRoot(Engine::RectTransform& root, const Engine::Template& source,
                                                std::string viewName)
{
    auto make = Core::Level::TemplateViews::Of<T>(source, std::move(viewName));
    return [&root, make](Engine::Transform& group) -> T&
    {
        if (group.Parent() != &root.GetTransform())
        {
            group.SetParent(&root.GetTransform(), false);
            auto& rect = group.Owner().AddComponent<Engine::RectTransform>();
            rect.SetAnchorMin({0.0f, 0.0f});
            rect.SetAnchorMax({1.0f, 1.0f});
            rect.SetSizeDelta({0.0f, 0.0f});
        }
        return make(group);
    };
}

template <typename T> void BindIfSet(Engine::Container& container, T* instance)
{
    if (instance != nullptr)
        container.BindInstance(*instance);
}
} // namespace

void UserInterfaceInstaller::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<UserInterfaceInstaller>("UserInterfaceInstaller",
                                              [](UserInterfaceInstaller& i, Engine::ComponentParams& params)
                                              {
                                                  params.Reference("unitsUIRoot", i._unitsUIRoot);
                                                  i._cashierTemplate = params.GetTemplate("cashierTemplate");
                                                  i._customerTemplate = params.GetTemplate("customerTemplate");
                                                  i._priceTemplate = params.GetTemplate("priceTemplate");
                                                  params.Reference("machineUI", i._machineUI);
                                                  params.Reference("coinBlast", i._coinBlast, false);
                                                  params.Reference("popupsManager", i._popupsManager);
                                                  params.Reference("upgradesPopup", i._upgradesPopup, false);
                                                  params.Reference("renovatePopup", i._renovatePopup, false);
                                                  params.Reference("settingsPopup", i._settingsPopup, false);
                                                  params.Reference("equipPopup", i._equipPopup, false);
                                                  params.Reference("lootBoxesPopup", i._lootBoxesPopup, false);
                                                  params.Reference("equipInfoPopup", i._equipInfoPopup, false);
                                                  params.Reference("upgradesButton", i._upgradesButton, false);
                                                  params.Reference("renovateButton", i._renovateButton, false);
                                                  params.Reference("currencyPanel", i._currencyPanel);
                                                  params.Reference("settingsButton", i._settingsButton, false);
                                                  params.Reference("equipButton", i._equipButton, false);
                                                  params.Reference("lootBoxesButton", i._lootBoxesButton, false);
                                              });
}

// The bindings, in this order; a screen that is not written yet is named where it goes.
//
//  1. the label pools under the units root, 5 made in advance each: CashierUI ("CashierUI"),
//     CustomerUI ("CustomerUI"), PriceUI ("PriceUI")                            (bound)
//  2. MachineUI                                                                  (bound)
//  3. TutorialView
//  4. PopupsManager, the registry                                                (bound)
//  5. the popups: GlobalUpgradesPopup, RenovatePopup (bound), OpenLevelPopup, InvestorPopup,
//     SettingsPopup (bound), OfflineIncomePopup, EquipPopup, LootBoxesPopup, EquipInfoPopup
//     (bound), CashierBoostPopup, MachinesBoostPopup, IncomeBoostPopup, LootBoxesGiftPopup,
//     RateUsPopup
//  6. the buttons and the money panel: GlobalUpgradesButton, RenovateButton, CurrencyPanel
//     (given the coin blast), SettingsButton, EquipButton, LootBoxesButton (bound),
//     IncomeBoostButton, CashierBoostButton, MachinesBoostButton
void UserInterfaceInstaller::InstallBindings(Engine::Container& container)
{
    Engine::Scene& scene = Owner().GetScene();
    CashierUI::Pool& rings =
        container
            .Bind<CashierUI::Pool>(scene, "CashierUI", LABELS_POOL_SIZE,
                                   UnderRoot<CashierUI>(*_unitsUIRoot, *_cashierTemplate, "CashierUI"))
            .Get();
    container.Bind<LabelPool<CashierUI, Core::Level::ICashierLabel>>(rings).As<Core::Level::ICashierLabelPool>();
    CustomerUI::Pool& bubbles =
        container
            .Bind<CustomerUI::Pool>(scene, "CustomerUI", LABELS_POOL_SIZE,
                                    UnderRoot<CustomerUI>(*_unitsUIRoot, *_customerTemplate, "CustomerUI"))
            .Get();
    container.Bind<LabelPool<CustomerUI, Core::Level::ICustomerLabel>>(bubbles).As<Core::Level::ICustomerLabelPool>();
    // The tags find their pool through a cell filled once the pool exists.
    auto home = std::make_shared<PriceUI::Pool*>(nullptr);
    auto makeTag = UnderRoot<PriceUI>(*_unitsUIRoot, *_priceTemplate, "PriceUI");
    PriceUI::Pool& prices = container
                                .Bind<PriceUI::Pool>(scene, "PriceUI", LABELS_POOL_SIZE,
                                                     [makeTag, home](Engine::Transform& group) -> PriceUI&
                                                     {
                                                         PriceUI& tag = makeTag(group);
                                                         tag.SetHome(home);
                                                         return tag;
                                                     })
                                .Get();
    *home = &prices;
    container.Bind<LabelPool<PriceUI, Core::Level::IPriceLabel>>(prices)
        .As<Core::Level::ILabelPool<Core::Level::IPriceLabel>>();

    container.BindInstance(*_machineUI).As<Core::Level::IMachinePanel>();
    container.BindInstance(*_popupsManager);
    BindIfSet(container, _upgradesPopup);
    BindIfSet(container, _renovatePopup);
    BindIfSet(container, _settingsPopup);
    BindIfSet(container, _equipPopup);
    BindIfSet(container, _lootBoxesPopup);
    BindIfSet(container, _equipInfoPopup);

    BindIfSet(container, _upgradesButton);
    BindIfSet(container, _renovateButton);
    if (_coinBlast != nullptr)
        _currencyPanel->SetCoinBlast(_coinBlast);
    container.BindInstance(*_currencyPanel).As<Core::Level::ICurrencyPanel>();
    BindIfSet(container, _settingsButton);
    BindIfSet(container, _equipButton);
    BindIfSet(container, _lootBoxesButton);
}
} // namespace UI
