/*
 * Runs the data checker on a temporary assets folder that is whole at first and then broken in one
 * known place. Run returns the problems as texts, Report prints them and returns a status, and
 * Split takes one text apart into file, path and message. Each test builds its own CleanAssets and
 * damages it through Break or WriteTemplate. The checks then look for the exact place and reason
 * in what comes back.
 */
#include "petshop-sim/DataCheck.h"

#include "Support/TestAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// A clean assets folder: the test templates and tables, one level whose scene is the test shop.
struct CleanAssets : TestSupport::TestAssets
{
    // Builds on the files that TestAssets provides and adds what they refer to, so that the
    // checker finds nothing to report. Any new sprite or clip named by the test data has to be
    // added here too, or the tests that count problems will see extra ones.
    CleanAssets()
    {
        // The shop template becomes the scene's only top-level object, which is why the paths
        // expected in this scene start with /objects/0.
        WriteScene("ALevel", "{ \"objects\": [\n" + TestTemplate("TestShop") + "\n] }");
        // The shops' screen, linked into the test data, is checked with the shipped assets; here it would name
        // each broken label template a second time, as the screen that uses it.
        std::filesystem::remove(Root() / "templates" / "LevelScreen.json");
        // What the data names: the shipped sprites, the kinds' icons and a playable file for every clip.
        std::filesystem::copy(std::filesystem::path(PETSHOP_ASSETS_DIR) / "sprites", Root() / "sprites",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(Root() / "sprites" / "test-icons");
        std::filesystem::create_directories(Root() / "audio");
        // An empty JSON object is enough for these icons.
        for (const char* kind :
             {"cat", "dog", "goldfish", "wolf", "fox", "racoon", "zebra", "hippo", "elephant", "rhino"})
            TestSupport::WriteAll(Root() / "sprites" / "test-icons" / (std::string(kind) + ".json"), "{}");
        // One shipped sound is copied under every clip's name, so each name leads to a real WAV
        // file.
        for (const char* clip : {"ambient", "click", "open", "collect", "perfect", "instant", "take-order"})
            std::filesystem::copy_file(std::filesystem::path(PETSHOP_ASSETS_DIR) / "audio" / "ButtonClick.wav",
                                       Root() / "audio" / ("test-" + std::string(clip) + ".wav"));
        // The test catalogue's icons.
        for (const char* icon : {"hat", "hand"})
            TestSupport::WriteAll(Root() / "sprites" / "test-icons" / (std::string(icon) + ".json"),
                                  R"({ "shapes": [ { "shape": "circle", "center": [50, 50], "radius": 40 } ] })");
    }

    // Replaces the first occurrence of a text in a file of the folder.
    void Break(const std::string& file, const std::string& from, const std::string& to)
    {
        // A missing text ends only this method, since ASSERT returns from the function it stands
        // in. The caller goes on with an unbroken file, and its count of problems then fails too.
        // Only the first match changes, so breaking "icon" in machine_types.json hits entry 0 and
        // the expected path can be exact.
        const std::filesystem::path path = Root() / file;
        std::string text = TestSupport::ReadAll(path);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
        text.replace(at, from.size(), to);
        TestSupport::WriteAll(path, text);
    }
};
} // namespace

TEST(DataCheckTest, ACleanFolderPassesAndSaysSo)
{
    CleanAssets assets;
    EXPECT_EQ(Sim::DataCheck::Run(assets.Root()), std::vector<std::string>{});
    std::ostringstream out, err;
    // In text form the good news goes to the first stream and the second stays empty.
    EXPECT_EQ(Sim::DataCheck::Report(assets.Root(), out, err), 0);
    EXPECT_NE(out.str().find("is clean"), std::string::npos);
    EXPECT_EQ(err.str(), "");
}

TEST(DataCheckTest, EachBrokenFileIsNamedWithThePlaceInItAndWhatWasExpected)
{
    struct Case
    {
        // From is replaced by To in File, and the one resulting message must contain every text in
        // Said.
        std::string File, From, To;
        std::vector<std::string> Said;
    };
    // Where an entry is at fault, the path leads to it: renaming Leash to Bone makes a second
    // Bone, reported at entry 3. Where something is missing from the list, the path stops at the
    // list: renaming Bone itself is reported at /equips. The clip case looks for "Ambien", which
    // fits both the unknown name Ambience and the absent Ambient.
    const Case cases[] = {
        {"levels.json",
         "\"sceneName\": \"ALevel\"",
         "\"sceneName\": \"ALevel\", \"lootBoxesCountReward\": 500",
         {"levels.json: at /levels/0/lootBoxesCountReward", "100"}},
        {"levels.json", "\"ALevel\"", "\"BLevel\"", {"levels.json: at /levels/0/sceneName", "scenes/BLevel.json"}},
        {"machine_types.json", "\"icon\"", "\"ikon\"", {"machine_types.json: at /machineTypes/0/icon", "required"}},
        {"audio/clips.json", "\"Ambient\"", "\"Ambience\"", {"audio/clips.json", "Ambien"}},
        {"publisher.json",
         "\"loadLatency\": 1",
         "\"loadLatency\": -1",
         {"publisher.json: at /testMediation/loadLatency"}},
        {"scenes/ALevel.json",
         "\"maxLevel\": 50",
         "\"maxLevel\": 7",
         {"scenes/ALevel.json", "machineBalances/0", "maxLevel", "got 7"}},
        {"scenes/ALevel.json",
         "\"isUnlockedByDefault\": true",
         "\"isUnlockedByDefault\": \"yes\"",
         {"scenes/ALevel.json: at /objects/0/children/1/children/0/components/0/isUnlockedByDefault"}},
        {"equipment.json", "\"name\": \"Leash\"", "\"name\": \"Bone\"", {"equipment.json: at /equips/3/name"}},
        {"equipment.json",
         "\"model\": \"TestHandModel\"",
         "\"model\": \"NoSuchModel\"",
         {"equipment.json: at /equips/1/model", "NoSuchModel"}},
        {"equipment.json",
         "\"icon\": \"test-icons/hand\"",
         "\"icon\": \"test-icons/none\"",
         {"equipment.json: at /equips/1/icon", "sprites/test-icons/none.json"}},
        {"equipment.json", "\"name\": \"Bone\"", "\"name\": \"Old Bone\"", {"equipment.json: at /equips", "\"Bone\""}},
        {"templates/CashierUI.json",
         "\"fillOrigin\": 2",
         "\"fillOrigin\": 9",
         {"templates/CashierUI.json: at /children/0/components/1/fillOrigin"}},
        // Names of files that are not there, and a key given twice.
        {"machine_types.json",
         "\"test-icons/dog\"",
         "\"test-icons/doge\"",
         {"machine_types.json: at /machineTypes/1/icon", "the sprite 'test-icons/doge' does not exist",
          "sprites/test-icons/doge.json"}},
        {"templates/PriceUI.json",
         "\"coin\"",
         "\"coins\"",
         {"templates/PriceUI.json: at /children/0/components/1/sprite", "'coins'"}},
        {"audio/clips.json", "\"test-open\"", "\"test-opened\"", {"clips.json: at /Open", "test-opened.wav"}},
        {"audio/clips.json",
         "\"Open\"",
         "\"Open\": \"test-open\", \"Open\"",
         {"clips.json: at /Open", "appears twice"}},
    };
    for (const Case& c : cases)
    {
        // A fresh folder for each case keeps one break from showing up in the next.
        CleanAssets assets;
        assets.Break(c.File, c.From, c.To);
        const std::vector<std::string> problems = Sim::DataCheck::Run(assets.Root());
        // Exactly one problem is wanted, so a single mistake must not set off follow-up errors.
        // The assertion also guards the use of problems[0] below.
        ASSERT_EQ(problems.size(), 1u) << c.File << ": " << ::testing::PrintToString(problems);
        for (const std::string& said : c.Said)
            EXPECT_NE(problems[0].find(said), std::string::npos) << problems[0];

        std::ostringstream out, err;
        // The return value and the error stream must agree with Run: the same message is printed,
        // followed by a summary with the count.
        EXPECT_EQ(Sim::DataCheck::Report(assets.Root(), out, err), 1);
        EXPECT_NE(err.str().find(problems[0]), std::string::npos);
        EXPECT_NE(err.str().find("1 error in"), std::string::npos);
    }
}

TEST(DataCheckTest, TheEquipmentScreenMustHoldWhatTheCatalogueCanPutOnIt)
{
    CleanAssets assets;
    // The shipped screen with two bonus texts, and a Crown of three extra stats, which shows four bonuses with any hand
    // item.
    std::string screen =
        TestSupport::ReadAll(std::filesystem::path(PETSHOP_ASSETS_DIR) / "templates" / "LevelScreen.json");
    // Three edits shorten the list of bonus texts. The first keeps Stat2 and drops Stat3. The
    // second turns the closing pair Stat4, Stat5 into one Stat2. The third removes the earlier
    // Stat2, found by its trailing comma, which the new last entry lacks. Three of the five texts
    // are gone, which leaves two.
    const std::string texts = "\"./Panel/Bonuses/Stat2\", \"./Panel/Bonuses/Stat3\",";
    const auto at = screen.find(texts);
    ASSERT_NE(at, std::string::npos);
    screen.erase(at + texts.find(',') + 1, texts.size() - texts.find(',') - 1);
    // Unlike the first search, these finds are not asserted. If the shipped screen no longer holds
    // the text, replace gets npos as its position and throws std::out_of_range, which fails the
    // test.
    screen.replace(screen.find("\"./Panel/Bonuses/Stat4\", \"./Panel/Bonuses/Stat5\""),
                   std::string("\"./Panel/Bonuses/Stat4\", \"./Panel/Bonuses/Stat5\"").size(),
                   "\"./Panel/Bonuses/Stat2\"");
    screen.replace(screen.find("\"./Panel/Bonuses/Stat2\","), std::string("\"./Panel/Bonuses/Stat2\",").size(), "");
    // CleanAssets removed this template, so writing it here brings the equipment screen back into
    // the check.
    assets.WriteTemplate("LevelScreen", screen);
    // The text ends with a comma, so the new stat slips in between two existing ones and the JSON
    // stays valid.
    assets.Break("equipment.json", "{ \"statType\": \"Speed\", \"value\": 2.0 },",
                 "{ \"statType\": \"Speed\", \"value\": 2.0 }, { \"statType\": \"PerfectProduce\", \"value\": 1.1 },");

    const std::vector<std::string> problems = Sim::DataCheck::Run(assets.Root());
    // The one extra stat breaks two rules: the screen has too few texts for the pair, and the
    // Crown's own list exceeds its limit of 2. The order matters, as the screen's problem is
    // expected first.
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("\"Crown\" with \"Bone\" show 4 bonuses"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("has 2 texts for them in \"equippedStat\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("equipment.json: at /equips/4/additionalStats: expected at most 2"), std::string::npos)
        << problems[1];
}

TEST(DataCheckTest, WithJsonEachErrorComesAsItsFilePathAndMessage)
{
    struct Case
    {
        std::string Text;
        Sim::DataCheck::Problem Parts;
    };
    // The file ends at the first ": ", and a path follows only after "at ". For the second case
    // that gives levels.json, then /levels/0/name, and the rest stays whole as "expected text: got
    // 3". A text that does not start with a file or folder, like the last one, becomes the message
    // entirely, even though it holds ": ".
    const Case cases[] = {
        {"scenes/A.json: at /objects/0/type: unknown component type 'X'",
         {"scenes/A.json", "/objects/0/type", "unknown component type 'X'"}},
        // A message may hold ": " itself.
        {"levels.json: at /levels/0/name: expected text: got 3",
         {"levels.json", "/levels/0/name", "expected text: got 3"}},
        {"audio/clips.json: cannot be read", {"audio/clips.json", "", "cannot be read"}},
        {"/some/assets: expected an assets folder", {"/some/assets", "", "expected an assets folder"}},
        {"the level list is empty: add a level", {"", "", "the level list is empty: add a level"}},
    };
    for (const Case& c : cases)
    {
        const Sim::DataCheck::Problem parts = Sim::DataCheck::Split(c.Text);
        EXPECT_EQ(parts.File, c.Parts.File) << c.Text;
        EXPECT_EQ(parts.Path, c.Parts.Path) << c.Text;
        EXPECT_EQ(parts.Message, c.Parts.Message) << c.Text;
    }

    CleanAssets assets;
    assets.Break("machine_types.json", "\"icon\"", "\"ikon\"");
    std::ostringstream out, err;
    // The last argument asks for JSON. The errors then go to the first stream and the second stays
    // empty, so a program reading the output gets one document, while the return value still tells
    // of the failure.
    EXPECT_EQ(Sim::DataCheck::Report(assets.Root(), out, err, true), 1);
    EXPECT_EQ(err.str(), "");
    const nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_FALSE(report["clean"].get<bool>());
    ASSERT_EQ(report["errors"].size(), 1u);
    EXPECT_NE(report["errors"][0]["file"].get<std::string>().find("machine_types.json"), std::string::npos);
    EXPECT_EQ(report["errors"][0]["path"], "/machineTypes/0/icon");
    EXPECT_NE(report["errors"][0]["message"].get<std::string>().find("required"), std::string::npos);

    // With nothing wrong the JSON form still prints a document, as parse would throw on empty
    // output.
    CleanAssets clean;
    std::ostringstream cleanOut, cleanErr;
    EXPECT_EQ(Sim::DataCheck::Report(clean.Root(), cleanOut, cleanErr, true), 0);
    EXPECT_EQ(nlohmann::json::parse(cleanOut.str())["errors"].size(), 0u);
}
