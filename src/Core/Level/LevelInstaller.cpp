#include "Core/Level/LevelInstaller.h"

#include "Core/Level/Animal.h"
#include "Core/Level/Box.h"
#include "Core/Level/Cashier.h"
#include "Core/Level/CashierBoostManager.h"
#include "Core/Level/CashierView.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/ClickableObjectsManager.h"
#include "Core/Level/Customer.h"
#include "Core/Level/CustomersManager.h"
#include "Core/Level/EquipManager.h"
#include "Core/Level/GlobalUpgradesManager.h"
#include "Core/Level/IncomeBoostManager.h"
#include "Core/Level/InvestorManager.h"
#include "Core/Level/InvestorView.h"
#include "Core/Level/LootBoxesGiftManager.h"
#include "Core/Level/LootBoxesGiftView.h"
#include "Core/Level/LootBoxesManager.h"
#include "Core/Level/Machine.h"
#include "Core/Level/MachineBoostManager.h"
#include "Core/Level/MachineUpgradeController.h"
#include "Core/Level/MachineView.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/NavigationFloor.h"
#include "Core/Level/OfflineIncomeManager.h"
#include "Core/Level/OpenLevelManager.h"
#include "Core/Level/OrdersManager.h"
#include "Core/Level/RenovateManager.h"
#include "Core/Level/SaveManager.h"
#include "Core/Level/Seat.h"
#include "Core/Level/SeatView.h"
#include "Core/Level/SeatsManager.h"
#include "Core/Level/ShowBoostPopupsManager.h"
#include "Core/Level/StatsManager.h"
#include "Core/Level/TemplateViews.h"
#include "Core/Level/TipsManager.h"
#include "Core/Level/Tutorial/ITutorialStep.h"
#include "Core/Level/Tutorial/TutorialManager.h"
#include "Core/Level/Tutorial/TutorialStep1.h"
#include "Core/Level/Tutorial/TutorialStep2.h"
#include "Core/Level/Tutorial/TutorialStep3.h"
#include "Core/Level/Tutorial/TutorialStep4.h"
#include "Core/Level/Tutorial/TutorialStep6.h"
#include "Core/Level/Tutorial/TutorialStep7.h"
#include "Core/Level/Tutorial/TutorialStep8.h"
#include "Core/Level/Tutorial/TutorialStep9.h"
#include "Data/Currency.h"
#include "Data/ISavable.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/Clock.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/JsonFields.h"
#include "Engine/TweenManager.h"
#include "Utils/PathUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Core::Level
{
namespace
{
template <typename T>
void RequireSome(Engine::ComponentParams& params, std::string_view key, std::vector<T*>& out, const char* what)
{
    params.References(key, out);
    if (out.empty())
        params.Fail(key, std::string("expected the paths of one or more ") + what);
}

// What loading each upgrade cannot see: that the floor has the places and machines the upgrades ask for.
std::string CheckUpgradesFit(const Data::GlobalUpgradesData& data, const std::string& where,
                             const std::vector<SeatView*>& seats, const std::vector<CashierView*>& cashiers,
                             const std::vector<MachineView*>& machines)
{
    std::int32_t addedSeats = 0;
    std::int32_t addedCashiers = 0;
    for (std::size_t i = 0; i < data.Upgrades.size(); ++i)
    {
        const Data::GlobalUpgrade& upgrade = data.Upgrades[i];
        const std::string place = where + "/" + std::to_string(i);
        switch (upgrade.Type)
        {
        case Data::GlobalUpgradeType::AddSeatForCustomer:
            addedSeats += upgrade.Count();
            break;
        case Data::GlobalUpgradeType::AddCashier:
            addedCashiers += upgrade.Count();
            break;
        case Data::GlobalUpgradeType::MachineIncome:
        case Data::GlobalUpgradeType::MachineProduce:
            if (std::ranges::none_of(machines, [&](const MachineView* view)
                                     { return view != nullptr && view->Type() == upgrade.MachineType; }))
                return place + "/machineType: expected a pet kind one of the level's machines sells, got " +
                       Data::MachineTypeExtensions::ToName(upgrade.MachineType);
            break;
        default:
            break;
        }
    }
    const auto locked = static_cast<std::int32_t>(std::ranges::count_if(
        seats, [](const SeatView* seat) { return seat != nullptr && !seat->IsUnlockedByDefault(); }));
    if (addedSeats > locked)
        return where + ": expected at most " + std::to_string(locked) +
               " seats added (the seats not open by default), got " + std::to_string(addedSeats);
    const auto places = static_cast<std::int32_t>(cashiers.size()) - 1;
    if (addedCashiers > places)
        return where + ": expected at most " + std::to_string(places) +
               " cashiers added (the cashier places besides the player's), got " + std::to_string(addedCashiers);
    return {};
}
} // namespace

void LevelInstaller::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<LevelInstaller>(
        "LevelInstaller",
        [](LevelInstaller& installer, Engine::ComponentParams& params)
        {
            params.Reference("navigationFloor", installer._navigationFloor);
            RequireSome(params, "seats", installer._seats, "seats");
            RequireSome(params, "cashiers", installer._cashiers, "cashier bodies, the player's first");
            RequireSome(params, "customersSpawnPoints", installer._customersSpawnPoints, "spawn points");
            installer._animalTemplate = params.GetTemplate("animalTemplate");
            params.References("machines", installer._machines);
            params.Reference("investor", installer._investor, false);
            params.Reference("gift", installer._gift, false);
            if (const nlohmann::json* balances = params.Raw("machineBalances"))
            {
                if (!balances->is_array())
                    params.Fail("machineBalances", "expected an array of machine balances");
                for (std::size_t i = 0; i < balances->size(); ++i)
                    installer._machineBalances.push_back(Data::MachineBalance::FromJson(
                        (*balances)[i], Engine::JsonFields::Join(params.KeyPath("machineBalances"), i)));
            }
            if (installer._machineBalances.size() != installer._machines.size())
                params.Fail("machineBalances",
                            "expected one balance per machine (" + std::to_string(installer._machines.size()) + ")");
            if (const nlohmann::json* upgrades = params.Raw("globalUpgrades"))
            {
                const std::string where = params.KeyPath("globalUpgrades");
                installer._globalUpgrades = Data::GlobalUpgradesData::FromJson(*upgrades, where);
                params.CheckAfterBuild(
                    [&installer, where](Engine::GameObject&)
                    {
                        return CheckUpgradesFit(installer._globalUpgrades, where, installer._seats, installer._cashiers,
                                                installer._machines);
                    });
            }
        });
}

// The bindings, in this order; a piece of the game that is not written yet is named where it
// goes. To add one, bind it at its place in this list (a manager with Bind<T>(...), a scene
// object with BindInstance), register it under the interfaces it serves with .As<...>(), and
// take its collaborators in its Inject(Container&). Initialisation and ticks follow this order.
//
//  0. walking: PathUtils over this floor's navigation mesh                              (bound)
//  1. managers:
//     SeatsManager given the seats, as ISavable                                          (bound)
//     CashiersManager given the cashiers, as ISavable and ICashierStatsList             (bound)
//     CustomersManager given the spawn points                                            (bound)
//     MachinesManager given the machines and their balances, as ISavable and
//     IMachineStatsList                                                                  (bound)
//     OrdersManager                                                                      (bound)
//     TipsManager, as ITipsLeaver                                                        (bound)
//     ClickableObjectsManager, given the level's scene                                   (bound)
//     GlobalUpgradesManager given the store-wide upgrades, as ISavable                  (bound)
//     StatsManager, given the machines and cashiers managers as its lists               (bound)
//     Currency, as ISavable                                                              (bound)
//     RenovateManager                                                                    (bound)
//     OpenLevelManager given the first machine's unlock price, as IStartBonus           (bound)
//     IncomeBoostManager, CashierBoostManager, MachineBoostManager, as ISavable         (bound)
//     InvestorManager, as ISavable                                                       (bound)
//     OfflineIncomeManager, as ISavable                                                  (bound)
//     EquipManager, as ISavable                                                          (bound)
//     LootBoxesManager, as ISavable                                                      (bound)
//     LootBoxesGiftManager                                                               (bound)
//     ShowBoostPopupsManager                                                             (bound)
//     SaveManager, as ISaveGame                                                          (bound)
//  2. factories (bound): Cashier from a CashierView; Seat from a SeatView; Customer from a spawn
//     point and a Seat; Machine from a MachineView; Box from a world position;
//     MachineUpgradeController from a MachineView
//  3. pools: Animal spawned for a MachineType, 5 made in advance, group "Animals"       (bound)
//  4. instances: GlobalUpgradesData (bound), InvestorView and LootBoxesGiftView (bound, when the
//     scene has them)
//  5. tutorial: TutorialManager, as ISavable and ITipsPermission, then the steps TutorialStep1, 2,
//     3, 4, 6, 7, 8, 9 as ITutorialStep, the manager's list in this order                (bound)
void LevelInstaller::InstallBindings(Engine::Container& container)
{
    container.Bind<Utils::PathUtils>(_navigationFloor->Mesh(), container.Resolve<Engine::TweenManager>(),
                                     container.Resolve<Engine::Clock>());

    container.Bind<SeatsManager>(_seats).As<Data::ISavable>();
    container.Bind<CashiersManager>(_cashiers).As<Data::ISavable, ICashierStatsList>();
    container.Bind<CustomersManager>(_customersSpawnPoints);
    container.Bind<MachinesManager>(_machines, _machineBalances).As<Data::ISavable, IMachineStatsList>();
    container.Bind<OrdersManager>();
    container.Bind<TipsManager>().As<ITipsLeaver>();
    container.Bind<ClickableObjectsManager>(Owner().GetScene());
    container.Bind<GlobalUpgradesManager>(_globalUpgrades).As<Data::ISavable>();
    container.Bind<StatsManager>(container.Resolve<MachinesManager>(), container.Resolve<CashiersManager>());

    container.Bind<Data::Currency>().As<Data::ISavable>();
    container.Bind<RenovateManager>();
    container
        .Bind<OpenLevelManager>(_machineBalances.empty() ? Data::BigDecimal() : _machineBalances.front().UnlockPrice())
        .As<IStartBonus>();
    container.Bind<IncomeBoostManager>().As<Data::ISavable>();
    container.Bind<CashierBoostManager>().As<Data::ISavable>();
    container.Bind<MachineBoostManager>().As<Data::ISavable>();
    container.Bind<InvestorManager>().As<Data::ISavable>();
    container.Bind<OfflineIncomeManager>().As<Data::ISavable>();
    container.Bind<EquipManager>().As<Data::ISavable>();
    container.Bind<LootBoxesManager>().As<Data::ISavable>();
    container.Bind<LootBoxesGiftManager>();
    container.Bind<ShowBoostPopupsManager>();
    // Last of the managers: every record's owner has built its default state before it restores.
    container.Bind<SaveManager>().As<ISaveGame>().As<ISaveNotices>();

    container.Bind<Cashier::Factory>(container);
    container.Bind<Seat::Factory>(container);
    container.Bind<Customer::Factory>(container);
    container.Bind<Machine::Factory>(container);
    container.Bind<Box::Factory>(container);
    container.Bind<MachineUpgradeController::Factory>(container);

    container.Bind<Animal::Pool>(Owner().GetScene(), "Animals", ANIMALS_POOL_SIZE,
                                 TemplateViews::Of<Animal>(*_animalTemplate, "Animal"));

    container.Bind<Data::GlobalUpgradesData>(_globalUpgrades);
    if (_investor != nullptr)
        container.BindInstance(*_investor);
    if (_gift != nullptr)
        container.BindInstance(*_gift);

    // Last: the tutorial starts from the step the save manager has just restored.
    using namespace Tutorial;
    container.Bind<TutorialManager>().As<Data::ISavable, ITipsPermission>();
    container.Bind<TutorialStep1>().As<ITutorialStep>();
    container.Bind<TutorialStep2>().As<ITutorialStep>();
    container.Bind<TutorialStep3>().As<ITutorialStep>();
    container.Bind<TutorialStep4>().As<ITutorialStep>();
    container.Bind<TutorialStep6>().As<ITutorialStep>();
    container.Bind<TutorialStep7>().As<ITutorialStep>();
    container.Bind<TutorialStep8>().As<ITutorialStep>();
    container.Bind<TutorialStep9>().As<ITutorialStep>();
}
} // namespace Core::Level
