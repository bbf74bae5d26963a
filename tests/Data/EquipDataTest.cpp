/*
 * Checks how the equipment catalogue is read, refused and drawn from. Most cases start from one
 * small valid JSON document, parse it and look items up by name, while the fault cases damage a
 * copy in one place and search the error text for that place. The rest cover random picks against
 * a list of owned items, conversion between enum values and their names, and loading the catalogue
 * in the assets directory.
 */
#include "Data/EquipData.h"
#include "Data/DataError.h"
#include "Data/EquipExtensions.h"
#include "Data/StatsExtensions.h"
#include "Engine/Random.h"
#include "Support/Caught.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Data::EquipData;
using Data::EquipRarity;
using Data::EquipType;

namespace
{
// Two Commons, so a rarity can be partly owned; one Rare and one Epic; both slots.
nlohmann::json Catalogue()
{
    // The fault cases address these rows by index, so reordering them breaks the expected paths.
    // Bone is the only Hand item and Crown the only Epic one, which lets a single erase leave a
    // slot or a rarity empty. Only Winter Hat has additionalStats, so the other items also show
    // that the key may be left out.
    return nlohmann::json::parse(R"({
      "raritySettings": [
        { "rarity": "Common", "value": 1.1, "color": "#808080" },
        { "rarity": "Rare", "value": 1.25, "color": "#0000FF" },
        { "rarity": "Epic", "value": 1.5, "color": "#800080" } ],
      "equips": [
        { "name": "Winter Hat", "model": "m/hat", "icon": "i/hat", "type": "Hat", "rarity": "Common",
          "additionalStats": [ { "statType": "Speed", "value": 1.2 } ] },
        { "name": "Bone", "model": "m/bone", "icon": "i/bone", "type": "Hand", "rarity": "Common" },
        { "name": "Top Hat", "model": "m/top", "icon": "i/top", "type": "Hat", "rarity": "Rare" },
        { "name": "Crown", "model": "m/crown", "icon": "i/crown", "type": "Hat", "rarity": "Epic" } ] })");
}

// Gives an empty string when parsing succeeds, so a fault that goes unnoticed fails the search for
// its expected text.
std::string ErrorOf(const nlohmann::json& document)
{
    const auto error = TestSupport::Caught<Data::DataError>([&] { EquipData::Parse(document, "equipment.json"); });
    return error ? error->what() : "";
}
} // namespace

TEST(EquipDataTest, ReadsTheCatalogueAndGivesCopiesWithoutGuids)
{
    const EquipData data = EquipData::Parse(Catalogue(), "equipment.json");
    ASSERT_EQ(data.Equips().size(), 4u);
    EXPECT_FLOAT_EQ(data.GetIncomeStat(EquipRarity::Rare), 1.25f);
    // Each pair of hex digits is one channel scaled to the range 0 to 1, so FF becomes 1.0.
    EXPECT_EQ(data.GetRarityColor(EquipRarity::Rare), (Engine::Color{0.0f, 0.0f, 1.0f}));
    const auto hat = data.Get("Winter Hat");
    ASSERT_TRUE(hat.has_value());
    EXPECT_EQ(hat->Model, "m/hat");
    EXPECT_EQ(hat->Icon, "i/hat");
    EXPECT_EQ(hat->Type, EquipType::Hat);
    ASSERT_EQ(hat->AdditionalStats.size(), 1u);
    EXPECT_EQ(hat->AdditionalStats[0].StatType, Data::StatType::Speed);
    EXPECT_FLOAT_EQ(hat->AdditionalStats[0].Value, 1.2f);
    EXPECT_TRUE(hat->Guid.empty());
    // Lookup is by exact name, case included, and an unknown name gives an empty optional.
    EXPECT_FALSE(data.Get("").has_value());
    EXPECT_FALSE(data.Get("winter hat").has_value());
}

TEST(EquipDataTest, EveryFaultNamesTheFileAndThePlace)
{
    struct Case
    {
        const char* Why;
        std::function<void(nlohmann::json&)> Break;
        const char* Expected;
    };
    // Paths count from 0, and a duplicate is reported at its later entry: item 2 takes the name of
    // item 1, and the error points at item 2. Turning the Epic row into a second Rare also leaves
    // Epic without a row, but the duplicate is what gets reported. The last three cases erase an
    // element, so their expected text names the value left with none instead of a path.
    const std::vector<Case> cases = {
        {"a name twice", [](nlohmann::json& d) { d["equips"][2]["name"] = "Bone"; },
         "equipment.json: at /equips/2/name"},
        {"an unknown slot", [](nlohmann::json& d) { d["equips"][1]["type"] = "Foot"; },
         "equipment.json: at /equips/1/type"},
        {"an unknown rarity", [](nlohmann::json& d) { d["equips"][0]["rarity"] = "Legendary"; },
         "equipment.json: at /equips/0/rarity"},
        {"a factor of 0", [](nlohmann::json& d) { d["raritySettings"][1]["value"] = 0; },
         "equipment.json: at /raritySettings/1/value"},
        {"a negative stat", [](nlohmann::json& d) { d["equips"][0]["additionalStats"][0]["value"] = -1; },
         "equipment.json: at /equips/0/additionalStats/0/value"},
        {"income as an extra stat",
         [](nlohmann::json& d) { d["equips"][0]["additionalStats"][0]["statType"] = "Income"; },
         "equipment.json: at /equips/0/additionalStats/0/statType"},
        {"no model", [](nlohmann::json& d) { d["equips"][3]["model"] = ""; }, "equipment.json: at /equips/3/model"},
        {"an unknown key", [](nlohmann::json& d) { d["equips"][3]["colour"] = "#FFFFFF"; },
         "equipment.json: at /equips/3/colour"},
        {"a rarity twice", [](nlohmann::json& d) { d["raritySettings"][2]["rarity"] = "Rare"; },
         "equipment.json: at /raritySettings/2/rarity"},
        {"a rarity without its row", [](nlohmann::json& d) { d["raritySettings"].erase(2); }, "Epic has none"},
        {"a rarity without items", [](nlohmann::json& d) { d["equips"].erase(3); }, "Epic has none"},
        {"a slot without items", [](nlohmann::json& d) { d["equips"].erase(1); }, "Hand has none"},
    };
    for (const Case& c : cases)
    {
        // Each case breaks its own copy, so faults don't pile up and hide one another.
        nlohmann::json document = Catalogue();
        c.Break(document);
        const std::string error = ErrorOf(document);
        EXPECT_NE(error.find(c.Expected), std::string::npos) << c.Why << ": " << error;
    }
}

TEST(EquipDataTest, ARandomPickPrefersItemsNotOwnedAndFallsBackToADuplicate)
{
    const EquipData data = EquipData::Parse(Catalogue(), "equipment.json");
    // A fixed seed makes the picks the same on each run.
    Engine::Random random(3);
    // With Winter Hat owned, Bone is the only Common left, so all 50 picks must be Bone.
    const std::vector<Data::Equip> ownsWinterHat = {*data.Get("Winter Hat")};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(data.GetRandomEquip(EquipRarity::Common, ownsWinterHat, random).Name, "Bone");

    // Nothing new is left among the Commons, so a pick has to repeat an owned item. An even choice
    // gives about 100 of each in 200 picks; the bound of 50 leaves wide room and still catches a
    // pick that favours one item.
    const std::vector<Data::Equip> ownsBothCommons = {*data.Get("Bone"), *data.Get("Winter Hat")};
    std::map<std::string, int> picks;
    for (int i = 0; i < 200; ++i)
    {
        const Data::Equip pick = data.GetRandomEquip(EquipRarity::Common, ownsBothCommons, random);
        // Even a duplicate comes back as a catalogue copy without a Guid, not as the owned item.
        EXPECT_TRUE(pick.Guid.empty());
        ++picks[pick.Name];
    }
    EXPECT_GT(picks["Bone"], 50);
    EXPECT_GT(picks["Winter Hat"], 50);
    EXPECT_EQ(data.GetRandomEquip(EquipRarity::Epic, {}, random).Name, "Crown");
}

TEST(EquipDataTest, NamesOfSlotsRaritiesAndStatsGoBothWays)
{
    for (EquipRarity rarity : {EquipRarity::Common, EquipRarity::Rare, EquipRarity::Epic})
        EXPECT_EQ(Data::EquipExtensions::RarityFromName(Data::EquipExtensions::ToName(rarity)), rarity);
    for (EquipType type : {EquipType::Hat, EquipType::Hand})
        EXPECT_EQ(Data::EquipExtensions::TypeFromName(Data::EquipExtensions::ToName(type)), type);
    EXPECT_EQ(Data::EquipExtensions::ToName(EquipRarity::Epic), "Epic");
    // A value outside the enum's names is written as its number.
    EXPECT_EQ(Data::EquipExtensions::ToName(static_cast<EquipRarity>(7)), "7");
    EXPECT_EQ(Data::StatsExtensions::FromName("PerfectProduce"), Data::StatType::PerfectProduce);
    // Names match by case: the catalogue above uses "Speed", and "speed" finds nothing.
    EXPECT_FALSE(Data::StatsExtensions::FromName("speed").has_value());
}

TEST(EquipDataTest, TheShippedCatalogueLoads)
{
    // Loads the real data, so an exception from Load fails this test. The two tutorial names must
    // also exist there, which means renaming either item in the data requires changing its
    // constant too.
    const EquipData data = EquipData::Load(PETSHOP_ASSETS_DIR);
    EXPECT_TRUE(data.Get(EquipData::TUTORIAL_HAT).has_value());
    EXPECT_TRUE(data.Get(EquipData::TUTORIAL_HAND).has_value());
}
