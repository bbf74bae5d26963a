/*
 * Checks how a loot box turns random draws into two items, and what it does to the box count and
 * the inventory. The thresholds and odds are tested on the static functions alone; the other tests
 * roll boxes in a test shop, where the box manager and the equip manager share one container. A
 * roll uses up one box and puts both items into the inventory that the equip manager reports.
 * ForceTutorialRoll has to be called before the roll it is meant to change, and affects just that
 * one.
 */
#include "Core/Level/LootBoxesManager.h"

#include "Core/Level/EquipManager.h"
#include "Data/EquipData.h"
#include "Engine/LogCapture.h"
#include "Engine/Random.h"
#include "Support/ShopFloor.h"
#include "Support/TestAssets.h"

#include <gtest/gtest.h>

#include <array>

using Core::Level::LootBoxesManager;
using Data::EquipRarity;

namespace
{
// The test shop over the test catalogue: two items of each rarity, one per slot.
struct BoxShop : TestSupport::Shop
{
    LootBoxesManager& Boxes() { return Get<LootBoxesManager>(); }
    Core::Level::EquipManager& Equip() { return Get<Core::Level::EquipManager>(); }
    void Own(std::vector<Core::Level::EquipManager::EquipSave> inventory)
    {
        // Goes through the save path, so the given list replaces the inventory instead of adding
        // to it.
        Core::Level::EquipManager::SaveData record;
        record.Inventory = std::move(inventory);
        Equip().Deserialize(&record);
    }
};

EquipRarity RarityOfName(const std::string& name)
{
    if (name == "Winter Hat" || name == "Bone")
        return EquipRarity::Common;
    if (name == "Top Hat" || name == "Leash")
        return EquipRarity::Rare;
    // Any name not listed above counts as epic, which fits Crown and Wand. An item added to the
    // test catalogue needs its own entry here unless it is epic.
    return EquipRarity::Epic;
}
} // namespace

TEST(LootBoxesManagerTest, ARarityIsOneDrawAgainstSinglePrecisionThresholds)
{
    // Each bound belongs to the lower rarity: 0.7f is still common and the next float above it,
    // 0.70000005f, is rare; 0.95f is still rare.
    const std::vector<std::pair<float, EquipRarity>> cases = {
        {0.0f, EquipRarity::Common}, {0.7f, EquipRarity::Common}, {0.70000005f, EquipRarity::Rare},
        {0.95f, EquipRarity::Rare},  {0.96f, EquipRarity::Epic},  {1.0f, EquipRarity::Epic},
    };
    for (const auto& [draw, rarity] : cases)
        EXPECT_EQ(LootBoxesManager::RarityOf(draw), rarity) << draw;

    // Over many seeded draws the rarities come out as the odds the box shows.
    Engine::Random random(2024);
    std::array<int, 3> counts{};
    constexpr int ROLLS = 10000;
    // The enum value is the index, so Common, Rare and Epic must stay 0, 1 and 2 for the three
    // checks below.
    for (int i = 0; i < ROLLS; ++i)
        ++counts[static_cast<std::size_t>(LootBoxesManager::RollRarity(random))];
    // Over 10000 rolls the common share has a standard deviation of about 0.0046, so the tolerance
    // is little more than two of them. The fixed seed is what keeps the result repeatable; another
    // seed could miss it.
    EXPECT_NEAR(counts[0] / double(ROLLS), 0.70, 0.01);
    EXPECT_NEAR(counts[1] / double(ROLLS), 0.25, 0.01);
    EXPECT_NEAR(counts[2] / double(ROLLS), 0.05, 0.01);
}

TEST(LootBoxesManagerTest, ABoxGivesTwoItemsItsRaritiesDoNotRepeatWhileOthersAreNotOwned)
{
    BoxShop shop;
    int sameRarity = 0;
    for (int box = 0; box < 60; ++box)
    {
        // Emptied for every box, so both items of each rarity are free again and a repeated name
        // cannot be blamed on a full inventory.
        shop.Own({});
        shop.Boxes().SetLootBoxesCount(1);
        const auto [first, second] = shop.Boxes().RollBox();
        ASSERT_TRUE(first.has_value() && second.has_value());
        EXPECT_EQ(shop.Boxes().LootBoxesCount(), 0);
        const std::vector<Data::Equip> inventory = shop.Equip().Inventory();
        ASSERT_EQ(inventory.size(), 2u);
        // The returned items are the very ones stored, in the same order, which the Guid proves
        // where a name could not.
        EXPECT_EQ(inventory[0].Guid, first->Guid);
        EXPECT_EQ(inventory[1].Guid, second->Guid);
        EXPECT_FALSE(first->Guid.empty());
        if (RarityOfName(first->Name) == RarityOfName(second->Name))
        {
            ++sameRarity;
            EXPECT_NE(first->Name, second->Name) << "each rarity has a second item not owned";
        }
    }
    // With odds of 0.70, 0.25 and 0.05 two independent draws match with a chance of 0.49 + 0.0625
    // + 0.0025 = 0.555, about 33 of 60 boxes, so 10 leaves a wide margin.
    EXPECT_GT(sameRarity, 10) << "the seeded draws give both items one rarity often enough to tell";

    // Everything owned: duplicates, each a copy of its own.
    shop.Own({{"Winter Hat", "a"}, {"Bone", "b"}, {"Top Hat", "c"}, {"Leash", "d"}, {"Crown", "e"}, {"Wand", "f"}});
    shop.Boxes().SetLootBoxesCount(1);
    const auto [first, second] = shop.Boxes().RollBox();
    ASSERT_TRUE(first.has_value() && second.has_value());
    // Six owned and two duplicates make 8: a duplicate is stored, not dropped.
    EXPECT_EQ(shop.Equip().Inventory().size(), 8u);
}

TEST(LootBoxesManagerTest, NoBoxOrACountBelowZeroGivesNothingAndChangesNothing)
{
    BoxShop shop;
    for (std::int32_t count : {0, -2})
    {
        shop.Boxes().SetLootBoxesCount(count);
        const auto [first, second] = shop.Boxes().RollBox();
        EXPECT_FALSE(first.has_value()) << count;
        EXPECT_FALSE(second.has_value()) << count;
        // A count of -2 stays -2: it is neither lowered further nor corrected to 0.
        EXPECT_EQ(shop.Boxes().LootBoxesCount(), count);
        EXPECT_TRUE(shop.Equip().Inventory().empty());
    }
}

TEST(LootBoxesManagerTest, TheTutorialsBoxGivesTheWinterHatAndTheBoneOnce)
{
    BoxShop shop;
    shop.Boxes().SetLootBoxesCount(6);
    shop.Boxes().ForceTutorialRoll();
    const auto [hat, hand] = shop.Boxes().RollBox();
    ASSERT_TRUE(hat.has_value() && hand.has_value());
    EXPECT_EQ(hat->Name, "Winter Hat");
    EXPECT_EQ(hand->Name, "Bone");
    bool random = false;
    for (int box = 0; box < 5; ++box)
    {
        const auto [first, second] = shop.Boxes().RollBox();
        // The tutorial roll used one of the six boxes, so all five rolls here have a box to open
        // and the items can be read without a check.
        random = random || first->Name != "Winter Hat" || second->Name != "Bone";
    }
    EXPECT_TRUE(random) << "the boxes after it roll again";
}

TEST(LootBoxesManagerTest, ACatalogueWithoutATutorialItemKeepsTheRolledOneAndSaysSo)
{
    TestSupport::TestAssets assets;
    assets.WriteScene("ALevel", "{ \"objects\": [\n" + TestSupport::TestAssets::TestTemplate("TestShop") + "\n] }");
    std::string catalogue = TestSupport::ReadAll(assets.Root() / "equipment.json");
    // The text must match the catalogue to the space: if find fails, replace throws
    // std::out_of_range.
    catalogue.replace(catalogue.find("\"name\": \"Bone\""), std::string("\"name\": \"Bone\"").size(),
                      "\"name\": \"Old Bone\"");
    TestSupport::WriteAll(assets.Root() / "equipment.json", catalogue);
    // Created after the catalogue is rewritten, so the game starts from the changed file.
    TestSupport::TestGame game({}, assets.Root());
    Engine::Container& level = game.LevelOf(game.Load("ALevel"));
    auto& boxes = level.Resolve<LootBoxesManager>();
    boxes.SetLootBoxesCount(1);
    boxes.ForceTutorialRoll();
    Engine::LogCapture log;
    const auto [hat, hand] = boxes.RollBox();
    ASSERT_TRUE(hat.has_value() && hand.has_value());
    EXPECT_EQ(hat->Name, "Winter Hat");
    // Which item this is depends on the draw, so the test asks only that there is one.
    EXPECT_FALSE(hand->Name.empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"Bone\"")) << "the missing name is logged";
    EXPECT_EQ(level.Resolve<Core::Level::EquipManager>().Inventory().size(), 2u);
}
