/*
 * Registers the user interface's components under one registry, so scene files can name them, and
 * records how the popups and main-screen parts are bound into a container. Each registration
 * helper first runs the component's own Register, then stores a binding function under the
 * installer's popup or main-screen group. The binding functions run later, when a container is
 * being filled, so nothing is resolved here. Within a group the order of the calls is the order of
 * binding, so moving a line changes more than its place on the page. Components that call Register
 * directly get no binding from here.
 */
#include "UI/RegisterComponents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "UI/ButtonSound.h"
#include "UI/CashierBoostButton.h"
#include "UI/CashierBoostPopup.h"
#include "UI/CashierUI.h"
#include "UI/CurrencyPanel.h"
#include "UI/CustomerUI.h"
#include "UI/EquipButton.h"
#include "UI/EquipCard.h"
#include "UI/EquipDummyData.h"
#include "UI/EquipInfoPopup.h"
#include "UI/EquipPopup.h"
#include "UI/EquipTabs.h"
#include "UI/GlobalUpgradeLine.h"
#include "UI/GlobalUpgradesButton.h"
#include "UI/GlobalUpgradesPopup.h"
#include "UI/HoldableButton.h"
#include "UI/IncomeBoostButton.h"
#include "UI/IncomeBoostPopup.h"
#include "UI/InvestorPopup.h"
#include "UI/LoadingUI.h"
#include "UI/LootBoxesButton.h"
#include "UI/LootBoxesGiftPopup.h"
#include "UI/LootBoxesPopup.h"
#include "UI/MachineUI.h"
#include "UI/MachinesBoostButton.h"
#include "UI/MachinesBoostPopup.h"
#include "UI/OfflineIncomePopup.h"
#include "UI/OpenLevelPopup.h"
#include "UI/PopupsManager.h"
#include "UI/PriceUI.h"
#include "UI/RateUsPopup.h"
#include "UI/RenovateButton.h"
#include "UI/RenovatePopup.h"
#include "UI/RewardedAdButton.h"
#include "UI/SafeArea.h"
#include "UI/SaveNotice.h"
#include "UI/ScalableButton.h"
#include "UI/SettingsButton.h"
#include "UI/SettingsPopup.h"
#include "UI/TapButton.h"
#include "UI/TimeLimitedViewUI.h"
#include "UI/Tutorial/TutorialView.h"
#include "UI/UserInterfaceInstaller.h"

#include <functional>
#include <string>

namespace UI
{
namespace
{
// The default for parts that no rule reaches through an interface: the instance is bound with no
// further interfaces named.
template <typename T> void BindAsItself(T& part, Engine::Container& container) { container.BindInstance(part); }

// A part the rules reach through interfaces of their own.
template <typename T, typename... Interfaces> void BindAs(T& part, Engine::Container& container)
{
    // The word template is required because the type BindInstance returns depends on T; without it
    // the compiler would read the angle bracket as a comparison. The part must implement each
    // interface listed.
    container.BindInstance(part).template As<Interfaces...>();
}

// A boost's offer: its boost manager finds it by kind, the popup scheduler counts it among the offers on screen.
template <typename T> void BindAsBoostPopup(T& popup, Engine::Container& container)
{
    // Both interfaces lead to the same popup object, so the boost's manager and the scheduler see
    // one shared state.
    container.BindInstance(popup).template As<Core::Level::IBoostPopup, Core::Level::IRewardedOfferPopup>();
}

// A popup with fields of its own registers them itself; the installer binds it as bind says.
template <typename T>
void RegisterPopup(Engine::ComponentRegistry& registry, void (*registerType)(Engine::ComponentRegistry&),
                   std::function<void(T&, Engine::Container&)> bind = BindAsItself<T>)
{
    // For RenovatePopup this adds the type to the registry and then stores a function that, given
    // the popup and a container, binds it as IRenovateScreen. Callers spell out T, which lets a
    // plain function such as BindAs convert to the std::function parameter; it could not be
    // deduced from one.
    registerType(registry);
    registry.RegisterBinding<T>(UserInterfaceInstaller::POPUPS, std::move(bind));
}

// A popup whose only field so far is its close button.
template <typename T>
void RegisterPopup(Engine::ComponentRegistry& registry, std::string name,
                   std::function<void(T&, Engine::Container&)> bind = BindAsItself<T>)
{
    registry.Register<T>(std::move(name),
                         [](T& popup, Engine::ComponentParams& params) { BasePopup::ReadFields(popup, params); });
    registry.RegisterBinding<T>(UserInterfaceInstaller::POPUPS, std::move(bind));
}

// A heads-up button or panel of the main screen.
template <typename T>
void RegisterHudPart(Engine::ComponentRegistry& registry, void (*registerType)(Engine::ComponentRegistry&),
                     std::function<void(T&, Engine::Container&)> bind = BindAsItself<T>)
{
    // The same two steps as for a popup, but stored under the HUD group, which keeps its own
    // order. A part registered under the wrong group would be bound at the wrong point of the
    // sequence.
    registerType(registry);
    registry.RegisterBinding<T>(UserInterfaceInstaller::HUD, std::move(bind));
}
} // namespace

void RegisterComponents(Engine::ComponentRegistry& registry)
{
    // The manager is only registered here; no binding is stored for it in either group.
    PopupsManager::Register(registry);

    // The popups, in the order the level's container binds them (and so injects, initialises and
    // ticks them); a popup not written yet is named where it goes.
    RegisterPopup<GlobalUpgradesPopup>(registry, GlobalUpgradesPopup::Register,
                                       BindAs<GlobalUpgradesPopup, Core::Level::IGlobalUpgradesScreen>);
    RegisterPopup<RenovatePopup>(registry, RenovatePopup::Register,
                                 BindAs<RenovatePopup, Core::Level::IRenovateScreen>);
    RegisterPopup<OpenLevelPopup>(registry, OpenLevelPopup::Register,
                                  BindAs<OpenLevelPopup, Core::Level::IOpenLevelScreen>);
    // Not a boost, so it has an interface of its own, but it is still counted among the rewarded
    // offers on screen.
    RegisterPopup<InvestorPopup>(registry, InvestorPopup::Register,
                                 BindAs<InvestorPopup, Core::Level::IInvestorPopup, Core::Level::IRewardedOfferPopup>);
    // No interface is given, so the default binding applies.
    RegisterPopup<SettingsPopup>(registry, SettingsPopup::Register);
    RegisterPopup<OfflineIncomePopup>(registry, OfflineIncomePopup::Register,
                                      BindAs<OfflineIncomePopup, Core::Level::IOfflineIncomePopup>);
    RegisterPopup<EquipPopup>(registry, EquipPopup::Register, BindAs<EquipPopup, Core::Level::IEquipScreen>);
    RegisterPopup<LootBoxesPopup>(registry, LootBoxesPopup::Register,
                                  BindAs<LootBoxesPopup, Core::Level::ILootBoxesScreen>);
    RegisterPopup<EquipInfoPopup>(registry, EquipInfoPopup::Register,
                                  BindAs<EquipInfoPopup, Core::Level::IEquipInfoScreen>);
    // The three boost popups share the same pair of interfaces. Code that asks for IBoostPopup
    // therefore meets several candidates and has to tell them apart by kind.
    RegisterPopup<CashierBoostPopup>(registry, CashierBoostPopup::Register, BindAsBoostPopup<CashierBoostPopup>);
    RegisterPopup<MachinesBoostPopup>(registry, MachinesBoostPopup::Register, BindAsBoostPopup<MachinesBoostPopup>);
    RegisterPopup<IncomeBoostPopup>(registry, IncomeBoostPopup::Register, BindAsBoostPopup<IncomeBoostPopup>);
    // The fifth and last popup bound as a rewarded offer, after the investor and the three boosts.
    // A new offer popup needs IRewardedOfferPopup too, or the scheduler will not count it.
    RegisterPopup<LootBoxesGiftPopup>(
        registry, LootBoxesGiftPopup::Register,
        BindAs<LootBoxesGiftPopup, Core::Level::ILootBoxesGiftPopup, Core::Level::IRewardedOfferPopup>);
    // Through IRateUsPrompt the level rules can call TryShow without knowing the popup class.
    RegisterPopup<RateUsPopup>(registry, RateUsPopup::Register, BindAs<RateUsPopup, Core::Level::IRateUsPrompt>);

    // The heads-up buttons and the money panel, bound after the popups in this order.
    RegisterHudPart<GlobalUpgradesButton>(registry, GlobalUpgradesButton::Register,
                                          BindAs<GlobalUpgradesButton, Core::Level::IGlobalUpgradesButton>);
    RegisterHudPart<RenovateButton>(registry, RenovateButton::Register,
                                    BindAs<RenovateButton, Core::Level::IRenovateButton>);
    RegisterHudPart<CurrencyPanel>(registry, CurrencyPanel::Register,
                                   BindAs<CurrencyPanel, Core::Level::ICurrencyPanel>);
    // Bound without an interface, like the settings popup it belongs with.
    RegisterHudPart<SettingsButton>(registry, SettingsButton::Register);
    RegisterHudPart<EquipButton>(registry, EquipButton::Register, BindAs<EquipButton, Core::Level::IEquipButton>);
    RegisterHudPart<LootBoxesButton>(registry, LootBoxesButton::Register,
                                     BindAs<LootBoxesButton, Core::Level::ILootBoxesButton>);
    // The income button has only the shared boost interface, while the cashier and machines
    // buttons below each add one of their own.
    RegisterHudPart<IncomeBoostButton>(registry, IncomeBoostButton::Register,
                                       BindAs<IncomeBoostButton, Core::Level::IBoostButton>);
    RegisterHudPart<CashierBoostButton>(
        registry, CashierBoostButton::Register,
        BindAs<CashierBoostButton, Core::Level::IBoostButton, Core::Level::ICashierBoostButton>);
    RegisterHudPart<MachinesBoostButton>(
        registry, MachinesBoostButton::Register,
        BindAs<MachinesBoostButton, Core::Level::IBoostButton, Core::Level::IMachinesBoostButton>);
    // What the save has to tell the player.
    RegisterHudPart<SaveNotice>(registry, SaveNotice::Register);

    // Parts of the popups and buttons above, and the countdown over the store's time-limited figures.
    RewardedAdButton::Register(registry);
    // From here on the components are registered for scene files only. They can occur many times
    // or inside other parts, and whatever needs them gets them by reference or by its own means.
    TimeLimitedViewUI::Register(registry);
    GlobalUpgradeLine::Register(registry);
    EquipCard::Register(registry);
    EquipTabs::Register(registry);
    EquipDummyData::Register(registry);
    TapButton::Register(registry);
    HoldableButton::Register(registry);
    ScalableButton::Register(registry);
    ButtonSound::Register(registry);

    SafeArea::Register(registry);
    LoadingUI::Register(registry);

    MachineUI::Register(registry);
    TutorialView::Register(registry);
    CustomerUI::Register(registry);
    CashierUI::Register(registry);
    PriceUI::Register(registry);
    // The installer is itself a component that scene files can name; its POPUPS and HUD groups are
    // the ones filled above.
    UserInterfaceInstaller::Register(registry);
}
} // namespace UI
