/*
 * Runs purchases and restores of store-wide upgrades against a whole test shop and reads the
 * effect on its machines, cashiers, seats, boxes and wallet. The tests build an Upgrades fixture,
 * which puts a fake screen and button and a manager under test into a container on top of the
 * shop's level. A purchase starts as a click raised on the fake screen; the manager takes it from
 * there, and the test then looks at the shop and at what the fakes noted. Restores skip the screen
 * and hand a save record straight to Deserialize. When cashiers are restored too, their own
 * manager reads its record first.
 */
#include "Core/Level/GlobalUpgradesManager.h"

#include "Core/Level/BoxView.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/IGlobalUpgradesButton.h"
#include "Core/Level/IGlobalUpgradesScreen.h"
#include "Core/Level/MachinesManager.h"
#include "Core/Level/SeatsManager.h"
#include "Data/Currency.h"
#include "Engine/Container.h"
#include "Support/ShopFloor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Core::Level::GlobalUpgradesManager;
using Data::GlobalUpgrade;
using Data::GlobalUpgradeType;

namespace
{
// Stands in for the upgrades screen. It keeps the titles it was given and told to hide, in call
// order, and lets a test raise Clicked itself in place of a player's tap.
class FakeScreen final : public Core::Level::IGlobalUpgradesScreen
{
public:
    std::vector<std::string> Shown;
    std::vector<std::string> Hidden;
    Engine::Event<const GlobalUpgrade&> Clicked;

    void Initialize(const std::vector<GlobalUpgrade>& upgrades) override
    {
        for (const GlobalUpgrade& upgrade : upgrades)
            Shown.push_back(upgrade.Title);
    }
    void HideUpgrade(const GlobalUpgrade& upgrade) override { Hidden.push_back(upgrade.Title); }
    Engine::Button* FirstLineButton() const override { return nullptr; }
    Engine::Event<const GlobalUpgrade&>& UpgradeClicked() override { return Clicked; }
};

// Notes each state shown, and how many boxes the floor had at that moment.
class FakeButton final : public Core::Level::IGlobalUpgradesButton
{
public:
    // Grows by one entry per UpdateView, in step with BoxesThen, so one index means the same
    // update in both. Calling back() on it needs at least one update to have happened.
    std::vector<bool> States;
    std::vector<std::size_t> BoxesThen;
    const TestSupport::Shop* Floor = nullptr;

    void UpdateView(bool canUpgrade) override
    {
        States.push_back(canUpgrade);
        // Without a Floor the count is noted as 0, so the two lists stay equally long even for an
        // update that comes before the fixture sets it.
        BoxesThen.push_back(Floor != nullptr ? ActiveBoxes(*Floor) : 0);
    }
    Engine::Button* Button() const override { return nullptr; }
    void SetShown(bool) override {}
    // Counts a box only while its owner is active in the hierarchy, so one that is switched off
    // itself, or sits under a parent that is, does not count. It is static so that tests can also
    // ask about the present moment.
    static std::size_t ActiveBoxes(const TestSupport::Shop& shop)
    {
        std::vector<Core::Level::BoxView*> boxes;
        shop.Scene->GetComponentsInScene(boxes, false);
        std::size_t count = 0;
        for (const Core::Level::BoxView* box : boxes)
            count += box->Owner().ActiveInHierarchy() ? 1 : 0;
        return count;
    }
};

// Builds one upgrade entry. The price travels as text, and the machine type matters to the
// upgrades aimed at one kind: "Window" below keeps the default Cat and still reaches every
// machine.
GlobalUpgrade Upgrade(std::string title, GlobalUpgradeType type, float value, std::string price = "100",
                      Data::MachineType machine = Data::MachineType::Cat)
{
    GlobalUpgrade upgrade;
    upgrade.Title = std::move(title);
    upgrade.Type = type;
    upgrade.Value = value;
    upgrade._price = std::move(price);
    upgrade.MachineType = machine;
    return upgrade;
}

// The test shop (three machines: cats, dogs, foxes; four seats, one open; three cashier places) with a second
// upgrades manager over these upgrades, its screen and button in a container of its own.
struct Upgrades
{
    // Declared before Screens because that container is constructed from this shop's level;
    // members are destroyed in reverse, so the container also goes first.
    TestSupport::Shop Shop;
    Engine::Container Screens;
    // These three point at objects obtained from Screens and do not own them, so they are good
    // only while the fixture lives.
    FakeScreen* Screen = nullptr;
    FakeButton* Button = nullptr;
    GlobalUpgradesManager* Manager = nullptr;

    explicit Upgrades(std::vector<GlobalUpgrade> upgrades, bool build = true) : Screens(*Shop.Level)
    {
        Screen = &Screens.Bind<FakeScreen>().As<Core::Level::IGlobalUpgradesScreen>().Get();
        Button = &Screens.Bind<FakeButton>().As<Core::Level::IGlobalUpgradesButton>().Get();
        // Set before Build, so that updates made while the container is being built already count
        // real boxes.
        Button->Floor = &Shop;
        Manager = &Screens.Bind<GlobalUpgradesManager>(Data::GlobalUpgradesData(std::move(upgrades))).Get();
        if (build)
            Screens.Build();
    }
    // The index follows the shop's order: 0 cats, 1 dogs, 2 foxes. at() throws on a wrong index,
    // so a mistake fails the test instead of reading past the end.
    float MachineStat(std::size_t index, Data::StatType stat)
    {
        return Shop.Get<Core::Level::MachinesManager>().Machines().at(index)->Stats().Get(stat);
    }
    float CashierSpeed(std::size_t index)
    {
        return Shop.Get<Core::Level::CashiersManager>().Cashiers().at(index)->Stats().Get(Data::StatType::Speed);
    }
    // Gathers the boxes first and clicks the active ones afterwards, then lets a second of shop
    // time pass before the caller looks for the new cashiers.
    void OpenEveryBox()
    {
        std::vector<Core::Level::BoxView*> boxes;
        Shop.Scene->GetComponentsInScene(boxes, false);
        for (Core::Level::BoxView* box : boxes)
            if (box->Owner().ActiveInHierarchy())
                box->Click();
        Shop.Seconds(1.0);
    }
    // Raises the click with the manager's own entry and checks neither price nor ownership, so
    // refusing a purchase is left entirely to the manager. A title that is not in the data raises
    // nothing.
    void Buy(const std::string& title)
    {
        for (const GlobalUpgrade& upgrade : Manager->Data().Upgrades)
            if (upgrade.Title == title)
                Screen->Clicked.Raise(upgrade);
    }
    // The titles are copied out before the record is freed at the end of the call. A record of
    // another type gives a marker text, so the comparison fails with a readable message and no
    // null is followed.
    std::vector<std::string> SavedTitles() const
    {
        const auto record = Manager->Serialize();
        const auto* saved = dynamic_cast<const GlobalUpgradesManager::SaveData*>(record.get());
        return saved != nullptr ? saved->PurchasedUpgrades
                                : std::vector<std::string>{"<not a store-wide upgrades record>"};
    }
};
} // namespace

TEST(GlobalUpgradesManagerTest,
     AllIncomeDoublesEveryMachineLockedOnesIncludedAndTheKindUpgradesReachTheFirstOfTheirKind)
{
    Upgrades u({Upgrade("Window", GlobalUpgradeType::AllIncome, 2.0f),
                Upgrade("Dog food", GlobalUpgradeType::MachineIncome, 1.5f, "100", Data::MachineType::Dog),
                Upgrade("Fox pump", GlobalUpgradeType::MachineProduce, 4.0f, "100", Data::MachineType::Fox)});
    u.Shop.Earn(300);
    u.Buy("Window");
    u.Buy("Dog food");
    u.Buy("Fox pump");
    EXPECT_FLOAT_EQ(u.MachineStat(0, Data::StatType::Income), 2.0f);
    // Both factors apply to the dog machine and multiply: 2.0 from the window times 1.5 from the
    // food makes 3.0. The fox machine keeps 2.0, since its pump changes the produce time.
    EXPECT_FLOAT_EQ(u.MachineStat(1, Data::StatType::Income), 3.0f);
    EXPECT_FLOAT_EQ(u.MachineStat(2, Data::StatType::Income), 2.0f);
    EXPECT_FLOAT_EQ(u.MachineStat(2, Data::StatType::ProduceTime), 4.0f);
    EXPECT_FLOAT_EQ(u.MachineStat(0, Data::StatType::ProduceTime), 1.0f);
    // Three upgrades at 100 each use up the 300 earned exactly.
    EXPECT_EQ(u.Shop.Get<Data::Currency>().Soft(), Data::BigDecimal());
    EXPECT_EQ(u.Screen->Hidden, (std::vector<std::string>{"Window", "Dog food", "Fox pump"}));
    EXPECT_TRUE(u.Manager->AnyUpgraded());
}

TEST(GlobalUpgradesManagerTest, APurchaseNeedsTheWholePriceAndNeverChargesTwice)
{
    Upgrades u({Upgrade("Window", GlobalUpgradeType::AllIncome, 2.0f, "250")});
    EXPECT_FALSE(u.Manager->CanUpgrade());
    u.Shop.Earn(249);
    u.Buy("Window");
    EXPECT_FALSE(u.Manager->IsBought("Window"));
    EXPECT_FALSE(u.Button->States.back());
    // Earnings add up: 249 + 251 = 500. That pays for the window twice, so the second click below
    // is refused because it is bought, not for lack of money, and 250 remain.
    u.Shop.Earn(251);
    EXPECT_TRUE(u.Button->States.back()) << "the mark follows the wallet";
    u.Buy("Window");
    u.Buy("Window");
    EXPECT_EQ(u.Shop.Get<Data::Currency>().Soft(), Data::BigDecimal(250));
    EXPECT_FLOAT_EQ(u.MachineStat(0, Data::StatType::Income), 2.0f);
    EXPECT_FALSE(u.Manager->CanUpgrade()) << "nothing is left to buy, whatever the balance";
    EXPECT_FALSE(u.Button->States.back());
}

TEST(GlobalUpgradesManagerTest, ACashierAddedLaterRunsAtTheSumOfTheSpeedUpgradesTheOthersAtTheirProduct)
{
    Upgrades u({Upgrade("Quick", GlobalUpgradeType::CashierSpeed, 1.2f),
                Upgrade("Quicker", GlobalUpgradeType::CashierSpeed, 1.5f),
                Upgrade("Helpers", GlobalUpgradeType::AddCashier, 2.0f)});
    u.Shop.Earn(300);
    u.Buy("Quick");
    u.Buy("Quicker");
    // The cashier already at work has each factor multiplied in as it is bought: 1.2 x 1.5 = 1.8.
    EXPECT_FLOAT_EQ(u.CashierSpeed(0), 1.8f);
    // The number of updates so far is also the index of the first update that the next purchase
    // causes.
    const std::size_t before = u.Button->BoxesThen.size();
    u.Buy("Helpers");
    ASSERT_GT(u.Button->BoxesThen.size(), before);
    EXPECT_EQ(u.Button->BoxesThen[before], 0u) << "the button is updated before the boxes are placed";
    EXPECT_EQ(FakeButton::ActiveBoxes(u.Shop), 2u);
    u.OpenEveryBox();
    ASSERT_EQ(u.Shop.Get<Core::Level::CashiersManager>().Cashiers().size(), 3u);
    // A newcomer starts from the factors added together, 1.2 + 1.5 = 2.7, so it is faster than the
    // first cashier at 1.8.
    EXPECT_FLOAT_EQ(u.CashierSpeed(1), 2.7f);
    EXPECT_FLOAT_EQ(u.CashierSpeed(2), 2.7f);
}

TEST(GlobalUpgradesManagerTest, SeatsOpenOnPurchaseButARestoreLeavesThemToTheSeatsRecord)
{
    Upgrades u({Upgrade("Sofa", GlobalUpgradeType::AddSeatForCustomer, 2.0f)});
    auto& seats = u.Shop.Get<Core::Level::SeatsManager>();
    const auto open = [&seats]
    {
        int count = 0;
        for (const auto& seat : seats.Seats())
            count += seat->IsUnlocked() ? 1 : 0;
        return count;
    };
    GlobalUpgradesManager::SaveData record;
    record.PurchasedUpgrades = {"Sofa"};
    u.Manager->Deserialize(&record);
    EXPECT_TRUE(u.Manager->IsBought("Sofa"));
    // Still the one seat the shop starts with. Had the restore opened seats as a purchase does,
    // there would be 1 + 2 = 3, and seats already in the seats' own record would be opened twice
    // over.
    EXPECT_EQ(open(), 1);
}

TEST(GlobalUpgradesManagerTest, ASeatUpgradeOpensTheNextLockedSeatsWhenBought)
{
    // 2.9 becomes 2 seats, and with the one open at the start that makes 3. Rounding up would open
    // all four.
    Upgrades u({Upgrade("Sofa", GlobalUpgradeType::AddSeatForCustomer, 2.9f)});
    u.Shop.Earn(100);
    u.Buy("Sofa");
    int opened = 0;
    for (const auto& seat : u.Shop.Get<Core::Level::SeatsManager>().Seats())
        opened += seat->IsUnlocked() ? 1 : 0;
    EXPECT_EQ(opened, 3) << "a count is cut toward zero";
}

// After a restart the cashiers come back through their own record and then hear the speed upgrades replayed: each
// runs at the product, the sum given when it was hired is not kept.
TEST(GlobalUpgradesManagerTest, ARestoreReplaysTheStatChangesOnceEachInTheLevelsOrder)
{
    Upgrades u({Upgrade("Quick", GlobalUpgradeType::CashierSpeed, 1.2f),
                Upgrade("Quicker", GlobalUpgradeType::CashierSpeed, 1.5f),
                Upgrade("Window", GlobalUpgradeType::AllIncome, 2.0f)});
    Core::Level::CashiersManager::SaveData cashiers;
    cashiers.CashiersCount = 1;
    // Restored before the upgrades, so that the second cashier already exists when the speed
    // factors are replayed. The count leaves out the cashier the shop starts with: 1 here gives
    // indices 0 and 1.
    u.Shop.Get<Core::Level::CashiersManager>().Deserialize(&cashiers);
    GlobalUpgradesManager::SaveData record;
    // A title listed twice applies once; one the level no longer has is skipped.
    record.PurchasedUpgrades = {"Window", "Quicker", "Gone", "Window", "Quick"};
    u.Manager->Deserialize(&record);
    // 2.0 and not 4.0, although the record lists "Window" twice.
    EXPECT_FLOAT_EQ(u.MachineStat(0, Data::StatType::Income), 2.0f);
    EXPECT_FLOAT_EQ(u.CashierSpeed(0), 1.8f);
    EXPECT_FLOAT_EQ(u.CashierSpeed(1), 1.8f);
    // Saving again gives the order of the level's own list, whatever order the record had, and the
    // unknown "Gone" has dropped out.
    EXPECT_EQ(u.SavedTitles(), (std::vector<std::string>{"Quick", "Quicker", "Window"}));
    EXPECT_EQ(FakeButton::ActiveBoxes(u.Shop), 0u);
}

// A cashier paid for and still in its box when the game was saved comes back in a box, not lost.
TEST(GlobalUpgradesManagerTest, ACashierPaidForButNotYetUnboxedGetsItsBoxAgainAfterARestart)
{
    // Both records are kept outside the block, so the first shop is completely gone before the
    // second one reads them.
    std::unique_ptr<Data::ISaveData> cashiers;
    std::unique_ptr<Data::ISaveData> upgrades;
    {
        Upgrades u({Upgrade("Helper", GlobalUpgradeType::AddCashier, 1.0f),
                    Upgrade("One more", GlobalUpgradeType::AddCashier, 1.0f, "200")});
        u.Shop.Earn(300);
        u.Buy("Helper");
        // Opening boxes between the two purchases leaves one helper hired and the other paid for
        // but still boxed.
        u.OpenEveryBox();
        u.Buy("One more");
        ASSERT_EQ(FakeButton::ActiveBoxes(u.Shop), 1u);
        cashiers = u.Shop.Get<Core::Level::CashiersManager>().Serialize();
        upgrades = u.Manager->Serialize();
    }

    Upgrades again({Upgrade("Helper", GlobalUpgradeType::AddCashier, 1.0f),
                    Upgrade("One more", GlobalUpgradeType::AddCashier, 1.0f, "200")});
    again.Shop.Get<Core::Level::CashiersManager>().Deserialize(cashiers.get());
    again.Manager->Deserialize(upgrades.get());
    EXPECT_EQ(again.Shop.Get<Core::Level::CashiersManager>().Cashiers().size(), 2u);
    // Two helpers were paid for and one came back through the cashiers' record, so 2 - 1 = 1 box
    // is due.
    EXPECT_EQ(FakeButton::ActiveBoxes(again.Shop), 1u);
    again.OpenEveryBox();
    EXPECT_EQ(again.Shop.Get<Core::Level::CashiersManager>().Cashiers().size(), 3u);
}
