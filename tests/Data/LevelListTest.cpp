/*
 * Checks that a levels file comes back as rows in the order they are written, and that a bad one
 * stops the load with a DataError telling where and why. Each test writes its JSON into a
 * temporary folder and then looks at the returned rows or at the caught error's message. The last
 * test goes through the Game constructor instead, so the same error has to come out of start-up
 * unswallowed.
 */
#include "Data/LevelList.h"

#include "Common/Game.h"
#include "Data/DataError.h"
#include "Support/Caught.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Data::DataError;
using Data::LevelList;
using TestSupport::Caught;

TEST(LevelList, ReadsEveryLevelInPlayOrder)
{
    TestSupport::TempFolder folder;
    // The second row leaves out "icon", which is optional and reads as an empty string; a missing
    // "sceneName" is an error, as the broken cases below show.
    TestSupport::WriteAll(folder / "levels.json", R"(// comments are allowed
        { "levels": [
            { "name": "Pet Store", "sceneName": "Level1", "icon": "Shop", "lootBoxesCountReward": 0 },
            { "name": "Pet Mall", "sceneName": "Level2", "lootBoxesCountReward": 3 } ] })");
    const std::vector<Data::Level> levels = LevelList::Load(folder / "levels.json");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Name, "Pet Store");
    EXPECT_EQ(levels[0].SceneName, "Level1");
    EXPECT_EQ(levels[0].Icon, "Shop");
    EXPECT_EQ(levels[0].LootBoxesCountReward, 0);
    EXPECT_EQ(levels[1].Name, "Pet Mall");
    EXPECT_EQ(levels[1].SceneName, "Level2");
    EXPECT_EQ(levels[1].Icon, "");
    EXPECT_EQ(levels[1].LootBoxesCountReward, 3);
}

TEST(LevelList, ABrokenFileIsReportedWithItsNameThePlaceAndWhatWasExpected)
{
    // A valid row to put beside a broken part. With it in front, the bad scene sits at index 1, so
    // the case also proves that the reported place counts rows.
    const std::string good = R"({ "name": "Shop", "sceneName": "Level1" })";
    struct Case
    {
        const char* What;
        std::string Text;
        // Fragments that must all occur in the message; the wording between them is free to
        // change.
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{ \"levels\": [", {"not valid JSON"}},
        {"a number out of range",
         R"({ "levels": [ { "name": "Shop", "sceneName": "Level1", "lootBoxesCountReward": 1e999 } ] })",
         {"at /levels/0/lootBoxesCountReward", "not valid JSON", "number overflow"}},
        {"a key twice",
         R"({ "levels": [ { "name": "Shop", "name": "Mall", "sceneName": "Level1" } ] })",
         {"at /levels/0/name", "appears twice"}},
        {"not an object", "[]", {"expected a JSON object"}},
        {"no levels", "{}", {"at /levels", "one or more levels"}},
        {"an empty list", R"({ "levels": [] })", {"at /levels", "one or more levels"}},
        {"a row that is not an object", R"({ "levels": [ 3 ] })", {"at /levels/0", "expected a JSON object"}},
        {"no scene", R"({ "levels": [ { "name": "Shop" } ] })", {"at /levels/0/sceneName", "required"}},
        {"an empty name",
         R"({ "levels": [ { "name": "", "sceneName": "Level1" } ] })",
         {"at /levels/0/name", "not empty"}},
        {"a scene that is not a level's",
         R"({ "levels": [ )" + good + R"(, { "name": "Mall", "sceneName": "Mall" } ] })",
         {"at /levels/1/sceneName", "containing \"Level\"", "\"Mall\""}},
        {"a negative reward",
         R"({ "levels": [ { "name": "Shop", "sceneName": "Level1", "lootBoxesCountReward": -1 } ] })",
         {"at /levels/0/lootBoxesCountReward", "from 0 to 100"}},
        {"a reward that is not a number",
         R"({ "levels": [ { "name": "Shop", "sceneName": "Level1", "lootBoxesCountReward": "2" } ] })",
         {"at /levels/0/lootBoxesCountReward", "whole number"}},
        {"a misspelt key",
         R"({ "levels": [ { "name": "Shop", "sceneName": "Level1", "icn": "Shop" } ] })",
         {"at /levels/0/icn", "unknown key 'icn'"}},
        {"an unknown top key", R"({ "levels": [ )" + good + R"( ], "level": [] })", {"at /level", "unknown key"}},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases)
    {
        const auto file = folder / "levels.json";
        TestSupport::WriteAll(file, c.Text);
        // The loaded list is dropped, since only the exception matters here. A text that loads
        // without complaint leaves the optional empty and fails the next line.
        const auto error = Caught<DataError>([&] { LevelList::Load(file); });
        ASSERT_TRUE(error.has_value()) << c.What;
        const std::string message = error->what();
        // Searching backwards from position 0 can match only at the start, so this requires the
        // message to begin with the file's path.
        EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
        for (const std::string& expected : c.Expected)
            EXPECT_NE(message.find(expected), std::string::npos) << c.What << ": " << message;
    }

    // A file that cannot be opened gives the same error type as a malformed one, so callers need a
    // single catch.
    const auto missing = Caught<DataError>([&] { LevelList::Load(folder / "absent.json"); });
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(std::string(missing->what()).find("absent.json: cannot open the file"), std::string::npos);
}

TEST(LevelList, TheGameDoesNotStartOnABrokenList)
{
    TestSupport::TempFolder folder;
    TestSupport::WriteAll(folder / "levels.json", R"({ "levels": [ { "name": "Shop" } ] })");
    Common::Game::Settings settings;
    // The game looks for levels.json directly in its assets folder, so the broken file above is
    // the one it meets.
    settings.AssetsFolder = folder.Path();
    settings.Application.DataPath = folder / "data";
    // The game is only constructed, never run: the error must already come from the constructor.
    const auto error = Caught<DataError>([&] { Common::Game game(settings); });
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(std::string(error->what()).find((folder / "levels.json").string() + ": at /levels/0/sceneName"),
              std::string::npos);
}
