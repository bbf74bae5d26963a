/*
 * Checks how worn items change machine incomes, the player's stats and the models on the cashier,
 * and how the inventory is shown, saved and restored. EquipShop loads a shop scene in which an
 * installer puts fakes in place of the equipment screens, so tests can read what the manager hands
 * to them and raise their taps as events. An item must be gained before it is worn, because
 * gaining it assigns the Guid that tells copies apart. Incomes, stats and shown models are read
 * back from the running shop, not from the manager.
 */
#include "Core/Level/EquipManager.h"

#include "Core/Level/BoxView.h"
#include "Core/Level/CashiersManager.h"
#include "Core/Level/IEquipButton.h"
#include "Core/Level/IEquipInfoScreen.h"
#include "Core/Level/IEquipScreen.h"
#include "Core/Level/MachinesManager.h"
#include "Data/EquipData.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"
#include "Support/ShopFloor.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

using Core::Level::EquipManager;
using Data::StatType;

namespace
{
// Counts the calls that mark the button as new; the rest does nothing, as these tests need no real
// button.
struct FakeEquipButton final : Core::Level::IEquipButton
{
    int Marks = 0;
    void ShowNewMark() override { ++Marks; }
    Engine::Button* Button() const override { return nullptr; }
    void SetShown(bool) override {}
};

// Keeps the callbacks it is given. Tests call them later to see the inventory and the worn items
// just as a real screen would at that moment.
struct FakeEquipScreen final : Core::Level::IEquipScreen
{
    Items Hats, Hands;
    IsWorn IsEquipped;
    Worn Hat, Hand;
    // Counts refreshes. Tests compare it with an earlier reading, because gaining items may
    // already have raised it.
    int Updates = 0;
    void Initialize(Items hats, Items hands, IsWorn isEquipped, Worn hat, Worn hand) override
    {
        Hats = std::move(hats);
        Hands = std::move(hands);
        IsEquipped = std::move(isEquipped);
        Hat = std::move(hat);
        Hand = std::move(hand);
    }
    void UpdateView() override { ++Updates; }
    Engine::Button* FirstHat() const override { return nullptr; }
    Engine::Button* FirstHand() const override { return nullptr; }
    Engine::Button* HandsTab() const override { return nullptr; }
};

struct FakeEquipInfoScreen final : Core::Level::IEquipInfoScreen
{
    // The tests raise these two events themselves in place of a tap on the wear or remove button;
    // the manager is the listener.
    Engine::Event<const Data::Equip&> Wear, Remove;
    Engine::Event<const Data::Equip&>& WearClicked() override { return Wear; }
    Engine::Event<const Data::Equip&>& RemoveClicked() override { return Remove; }
    Engine::Button* WearButton() const override { return nullptr; }
};

// The test shop's screens slot with the equipment's screens beside the machine panel.
class EquipScreensInstaller : public Engine::Component, public Common::IInstaller
{
public:
    void InstallBindings(Engine::Container& container) override
    {
        // Each fake is bound under its own type and its interface: the manager finds it by
        // interface, while a test resolves the same object by its concrete type to inspect it.
        container.Bind<TestSupport::FakeMachinePanel>().As<Core::Level::IMachinePanel>();
        container.Bind<FakeEquipButton>().As<Core::Level::IEquipButton>();
        container.Bind<FakeEquipScreen>().As<Core::Level::IEquipScreen>();
        container.Bind<FakeEquipInfoScreen>().As<Core::Level::IEquipInfoScreen>();
    }
};

void RegisterEquipScreens(Engine::ComponentRegistry& registry)
{
    // The scene names its component ShopScreensInstaller, so registering this class under that
    // name is what swaps the fakes in. The reader is empty because the installer takes no
    // parameters from the scene.
    registry.Register<EquipScreensInstaller>("ShopScreensInstaller",
                                             [](EquipScreensInstaller&, Engine::ComponentParams&) {});
}

// The test shop (three machines, the player's cashier) with the test catalogue, whose rarity
// factors are 1.1, 1.5 and 3.0.
struct EquipShop
{
    TestSupport::TestGame Game;
    Engine::Scene* Scene = nullptr;
    Engine::Container* Level = nullptr;

    // Two shops built on the same data folder share saved state, which is how a restart is played.
    // Without a folder the path is empty.
    explicit EquipShop(const std::filesystem::path& data = {}) : Game(RegisterEquipScreens, PETSHOP_TEST_DATA_DIR, data)
    {
        Scene = &Game.Load("ShopLevelWithScreens");
        Level = &Game.LevelOf(*Scene);
    }
    template <typename T> T& Get() { return Level->Resolve<T>(); }
    EquipManager& Equip() { return Get<EquipManager>(); }
    // Returns a copy of the catalogue entry. The lookup is dereferenced without a check, so the
    // name must exist in the test catalogue.
    Data::Equip Item(std::string_view name) { return *Get<Data::EquipData>().Get(name); }
    // Gives back the item as the inventory holds it, with its new Guid. Tests copy it, so that
    // they can later name exactly this copy to Wear or Remove.
    const Data::Equip& Gain(std::string_view name) { return Equip().AddToInventory(Item(name)); }
    std::vector<float> Incomes()
    {
        // Reads the income factor of every machine, bought or not; a hat's rarity must reach them
        // all.
        auto& machines = Get<Core::Level::MachinesManager>();
        std::vector<float> incomes;
        for (std::size_t i = 0; i < machines.MachinesCount(); ++i)
            incomes.push_back(machines.MachineStatsAt(i).Stats().Get(StatType::Income));
        return incomes;
    }
    float PlayerStat(StatType stat) { return Get<Core::Level::CashiersManager>().Player().Stats().Get(stat); }
    Engine::Transform& HatPoint() { return Get<Core::Level::CashiersManager>().Player().Hat(); }
    Engine::Transform& HandPoint() { return Get<Core::Level::CashiersManager>().Player().Hand(); }
};

// The names of what hangs on an attachment point, active ones only.
std::vector<std::string> Shown(Engine::Transform& point)
{
    std::vector<std::string> names;
    // Looks at direct children only. Inactive ones are left out, so a default hat that is merely
    // hidden does not appear.
    for (const auto& child : point.Owner().Children())
        if (child->ActiveSelf())
            names.push_back(child->Name());
    return names;
}
} // namespace

TEST(EquipManagerTest, WearingHatAThenHatBLeavesOnlyBsFactorsAndTakingItOffRestoresEverything)
{
    EquipShop shop;
    const Data::Equip winterHat = shop.Gain("Winter Hat"); // Common 1.1, Speed 1.2
    const Data::Equip crown = shop.Gain("Crown");          // Epic 3.0, Speed 2.0, InstantProduce 1.1
    ASSERT_EQ(shop.Incomes(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"DefaultHat"}));

    // The hat acts in two places: its rarity factor 1.1 on all machines and its own Speed factor
    // 1.2 on the player's cashier.
    shop.Equip().Wear(winterHat);
    for (float income : shop.Incomes())
        EXPECT_FLOAT_EQ(income, 1.1f);
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::Speed), 1.2f);
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"TestHatModel"}));

    // Putting on the crown must first undo the winter hat. If the factors piled up, the income
    // would be 1.1 * 3.0 = 3.3 and the speed 1.2 * 2.0 = 2.4, not 3.0 and 2.0.
    shop.Equip().Wear(crown);
    for (float income : shop.Incomes())
        EXPECT_FLOAT_EQ(income, 3.0f);
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::Speed), 2.0f);
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::InstantProduce), 1.1f);
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"TestHatModel"})) << "one model, the default hidden";
    // Two children in all: the hidden default hat and the crown's model. A third would mean that
    // the winter hat's model was left behind.
    EXPECT_EQ(shop.HatPoint().ChildCount(), 2u);
    EXPECT_TRUE(shop.Equip().IsEquipped(crown));
    EXPECT_FALSE(shop.Equip().IsEquipped(winterHat));

    // A hired cashier keeps its own stats.
    auto& cashiers = shop.Get<Core::Level::CashiersManager>();
    cashiers.AddCashier(1, {});
    std::vector<Core::Level::BoxView*> boxes;
    // The hired cashier arrives in a box, so the boxes in the scene are collected and clicked open
    // before its stats can be read.
    shop.Scene->GetComponentsInScene(boxes, false);
    for (Core::Level::BoxView* box : boxes)
        box->Click();
    ASSERT_EQ(cashiers.CashiersCount(), 2u);
    EXPECT_FLOAT_EQ(cashiers.Cashiers()[1]->Stats().Get(StatType::Speed), 1.0f);

    // Going back to exactly 1.0 everywhere shows that taking the crown off leaves none of the
    // earlier factors behind, from either hat.
    shop.Equip().Remove(crown, true);
    for (float income : shop.Incomes())
        EXPECT_FLOAT_EQ(income, 1.0f);
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::Speed), 1.0f);
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::InstantProduce), 1.0f);
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"DefaultHat"}));
    EXPECT_FALSE(shop.Equip().Hat().has_value());
}

TEST(EquipManagerTest, TakingOffAHandItemLeavesTheWornHatAloneAndACopyNotWornChangesNothing)
{
    EquipShop shop;
    const Data::Equip topHat = shop.Gain("Top Hat");
    const Data::Equip leash = shop.Gain("Leash");
    const Data::Equip secondLeash = shop.Gain("Leash");
    shop.Equip().Wear(topHat);
    shop.Equip().Wear(leash);
    // A hat and a hand item work together, so their rarity factors multiply: 1.5 * 1.5 = 2.25.
    for (float income : shop.Incomes())
        EXPECT_FLOAT_EQ(income, 1.5f * 1.5f);
    EXPECT_EQ(Shown(shop.HandPoint()), (std::vector<std::string>{"TestHandModel"}));

    // This leash has the same name as the worn one but another Guid. Comparing by name would take
    // off the wrong copy.
    shop.Equip().Remove(secondLeash, true);
    EXPECT_TRUE(shop.Equip().IsEquipped(leash)) << "another copy of the same item is not the one worn";
    for (float income : shop.Incomes())
        EXPECT_FLOAT_EQ(income, 1.5f * 1.5f);

    shop.Equip().Remove(leash, true);
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"TestTopHatModel"})) << "no default hat under the hat";
    EXPECT_TRUE(Shown(shop.HandPoint()).empty());
    for (float income : shop.Incomes())
        EXPECT_FLOAT_EQ(income, 1.5f);
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::InstantProduce), 1.0f);
    // The hat's own bonus must survive: PerfectProduce stays at 1.25 while InstantProduce is back
    // at 1.0.
    EXPECT_FLOAT_EQ(shop.PlayerStat(StatType::PerfectProduce), 1.25f);
}

TEST(EquipManagerTest, EveryCopyGetsANewGuidAndOnlyAFirstCopyMarksTheButton)
{
    EquipShop shop;
    auto& button = shop.Get<FakeEquipButton>();
    const std::string first = shop.Gain("Bone").Guid;
    EXPECT_EQ(button.Marks, 1);
    const std::string second = shop.Gain("Bone").Guid;
    EXPECT_EQ(button.Marks, 1) << "a second copy is not new";
    shop.Gain("Wand");
    EXPECT_EQ(button.Marks, 2);

    // The pattern of a random UUID, version 4: the third group starts with the version digit 4 and
    // the fourth with 8, 9, a or b. Letters must be lower case.
    const std::regex standard("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first, standard)) << first;
    EXPECT_TRUE(std::regex_match(second, standard)) << second;
    EXPECT_NE(first, second);
    // The inventory keeps the order in which items were gained, and two copies of one name stay
    // separate entries.
    const std::vector<Data::Equip> inventory = shop.Equip().Inventory();
    ASSERT_EQ(inventory.size(), 3u);
    EXPECT_EQ(inventory[0].Guid, first);
    EXPECT_EQ(inventory[1].Guid, second);
    EXPECT_EQ(inventory[2].Name, "Wand");
}

TEST(EquipManagerTest, TheScreensSeeTheInventoryBySlotAndTheirTapsWearAndRemove)
{
    EquipShop shop;
    auto& screen = shop.Get<FakeEquipScreen>();
    auto& info = shop.Get<FakeEquipInfoScreen>();
    const Data::Equip bone = shop.Gain("Bone");
    shop.Gain("Crown");
    shop.Gain("Winter Hat");
    // The callback must have been handed over before it can be called, so the test stops here if
    // Initialize never ran.
    ASSERT_TRUE(screen.Hats);
    std::vector<std::string> hats;
    for (const Data::Equip& hat : screen.Hats())
        hats.push_back(hat.Name);
    // The bone is gained first but belongs to the hand list. The hats keep the order in which they
    // were gained.
    EXPECT_EQ(hats, (std::vector<std::string>{"Crown", "Winter Hat"}));
    ASSERT_EQ(screen.Hands().size(), 1u);

    // Remembers the count so far, so that the checks below measure the refreshes caused by each
    // tap alone: one for wearing and one for removing.
    const int updates = screen.Updates;
    info.Wear.Raise(bone);
    EXPECT_TRUE(screen.IsEquipped(bone));
    ASSERT_TRUE(screen.Hand().has_value());
    EXPECT_EQ(screen.Hand()->Guid, bone.Guid);
    // Wearing a hand item must leave the hat slot empty; the two slots are asked separately.
    EXPECT_FALSE(screen.Hat().has_value());
    EXPECT_EQ(screen.Updates, updates + 1);
    info.Remove.Raise(bone);
    EXPECT_FALSE(screen.Hand().has_value());
    EXPECT_EQ(screen.Updates, updates + 2);
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"DefaultHat"}));
}

TEST(EquipManagerTest, ARestartRestoresNamesGuidsOrderAndWhatIsWorn)
{
    // Declared outside the inner block so that the folder outlives the first shop and the second
    // one can load from it.
    const TestSupport::TempFolder data;
    std::vector<Data::Equip> before;
    {
        EquipShop shop(data.Path());
        shop.Gain("Leash");
        shop.Gain("Winter Hat");
        const Data::Equip secondHat = shop.Gain("Winter Hat");
        const Data::Equip wand = shop.Gain("Wand");
        shop.Equip().Wear(secondHat);
        shop.Equip().Wear(wand);
        before = shop.Equip().Inventory();
        // The quit notice comes while the first shop still exists. The closing brace then destroys
        // it, so the second shop has nothing but the folder to restore from.
        shop.Game.Game().GetApplication().NotifyQuit();
    }
    EquipShop again(data.Path());
    const std::vector<Data::Equip> after = again.Equip().Inventory();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].Name, before[i].Name);
        EXPECT_EQ(after[i].Guid, before[i].Guid);
    }
    // The first copy of the worn name is worn again; the factors are replayed once.
    ASSERT_TRUE(again.Equip().Hat().has_value());
    // Index 1 is the first Winter Hat, although the copy at index 2 was worn. The record stores
    // worn items by name, so the exact copy is not remembered.
    EXPECT_EQ(again.Equip().Hat()->Guid, before[1].Guid);
    ASSERT_TRUE(again.Equip().Hand().has_value());
    EXPECT_EQ(again.Equip().Hand()->Name, "Wand");
    // Hat 1.1 times wand 3.0 gives 3.3. Applying the factors twice during the restore would give
    // 3.3 * 3.3 = 10.89.
    for (float income : again.Incomes())
        EXPECT_FLOAT_EQ(income, 1.1f * 3.0f);
    EXPECT_FLOAT_EQ(again.PlayerStat(StatType::Speed), 1.2f);
    EXPECT_EQ(Shown(again.HatPoint()), (std::vector<std::string>{"TestHatModel"}));
    EXPECT_EQ(Shown(again.HandPoint()), (std::vector<std::string>{"TestHandModel"}));
}

TEST(EquipManagerTest, AnItemTheCatalogueNoLongerHasIsLoggedAndSkippedAndTheRestRestored)
{
    EquipShop shop;
    EquipManager::SaveData record;
    record.Hat = "Old Hat";
    record.Hand = "Bone";
    // The unknown item sits between two known ones, so the test also sees that the loop carries on
    // after it and keeps the order.
    record.Inventory = {{"Crown", "guid-1"}, {"Old Hat", "guid-2"}, {"Bone", "guid-3"}};
    Engine::LogCapture log;
    shop.Equip().Deserialize(&record);

    const std::vector<Data::Equip> inventory = shop.Equip().Inventory();
    ASSERT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory[0].Guid, "guid-1");
    EXPECT_EQ(inventory[1].Guid, "guid-3");
    EXPECT_FALSE(shop.Equip().Hat().has_value());
    ASSERT_TRUE(shop.Equip().Hand().has_value());
    // The worn bone is matched to the restored inventory entry and takes over its saved Guid; no
    // new one is made.
    EXPECT_EQ(shop.Equip().Hand()->Guid, "guid-3");
    EXPECT_EQ(Shown(shop.HatPoint()), (std::vector<std::string>{"DefaultHat"}));
    // The unknown name stands in the record twice, in the inventory and as the worn hat, and two
    // warnings are expected.
    ASSERT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_NE(log.Entries()[0].Message.find("\"Old Hat\""), std::string::npos) << log.Entries()[0].Message;
}

TEST(EquipManagerTest, TheRecordIsWrittenWithNamesAndGuidsInTheFilesForm)
{
    EquipShop shop;
    const Data::Equip bone = shop.Gain("Bone");
    shop.Equip().Wear(bone);
    // The ordered variant keeps keys in the order they were written; the plain json type would
    // sort them, and the text could not be compared key by key.
    nlohmann::ordered_json json;
    shop.Equip().Serialize()->WriteJson(json);
    // An empty slot is written as null and not left out. The Guid differs on each run, so it is
    // spliced into the expected text.
    EXPECT_EQ(json.dump(), R"({"Hat":null,"Hand":"Bone","Inventory":[{"Name":"Bone","Guid":")" + bone.Guid + R"("}]})");

    // A record of another type, or none, changes nothing.
    shop.Equip().Deserialize(nullptr);
    // A null record must not clear what is there: the bone stays in the inventory and stays worn.
    EXPECT_EQ(shop.Equip().Inventory().size(), 1u);
    EXPECT_TRUE(shop.Equip().IsEquipped(bone));
}
