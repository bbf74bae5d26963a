#include "Common/AudioClipsStorage.h"
#include "Data/DataError.h"

#include "Support/Caught.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

using Common::AudioClipsStorage;
using testing::HasSubstr;
using TestSupport::Caught;

TEST(AudioClipsStorage, TheGamesClipsFileNamesAClipForEverySound)
{
    const AudioClipsStorage clips = AudioClipsStorage::Load(PETSHOP_ASSETS_DIR);
    const std::set<std::string> names = {clips.Ambient(),  clips.ButtonClick(),    clips.Open(),
                                         clips.Collect(),  clips.PerfectProduce(), clips.InstantProduce(),
                                         clips.TakeOrder()};
    EXPECT_EQ(names.size(), AudioClipsStorage::CLIP_NAMES.size()) << "every sound has its own clip";
    EXPECT_FALSE(names.contains(""));
}

TEST(AudioClipsStorage, ABrokenFileNamesTheFileTheKeyAndWhatWasExpected)
{
    const nlohmann::json complete = {{"Ambient", "a.ogg"},  {"ButtonClick", "b.ogg"},    {"Open", "c.ogg"},
                                     {"Collect", "d.ogg"},  {"PerfectProduce", "e.ogg"}, {"InstantProduce", "f.ogg"},
                                     {"TakeOrder", "g.ogg"}};
    EXPECT_EQ(AudioClipsStorage::FromJson(complete, "clips.json").TakeOrder(), "g.ogg");
    struct Case
    {
        const char* what;
        nlohmann::json json;
        const char* message;
    };
    nlohmann::json missing = complete;
    missing.erase("Open");
    nlohmann::json unknown = complete;
    unknown["Opne"] = "c.ogg";
    nlohmann::json number = complete;
    number["Collect"] = 3;
    nlohmann::json empty = complete;
    empty["Ambient"] = "";
    const Case cases[] = {
        {"missing", missing, "clips.json: at /Open: missing"},
        {"unknown", unknown, "clips.json: at /Opne: unknown key"},
        {"number", number, "clips.json: at /Collect: expected a clip name (a non-empty string), found number"},
        {"empty", empty, "clips.json: at /Ambient: expected a clip name (a non-empty string), found an empty string"},
        {"not an object", nlohmann::json::array(), "clips.json: expected an object of the clips Ambient, ButtonClick"},
    };
    for (const Case& c : cases)
    {
        const auto error = Caught<Data::DataError>([&] { AudioClipsStorage::FromJson(c.json, "clips.json"); });
        ASSERT_TRUE(error) << c.what;
        EXPECT_THAT(error->what(), HasSubstr(c.message)) << c.what;
    }

    const TestSupport::TempFolder folder;
    const auto absent = Caught<Data::DataError>([&] { AudioClipsStorage::Load(folder.Path()); });
    ASSERT_TRUE(absent);
    EXPECT_THAT(absent->what(), HasSubstr((folder / "audio/clips.json").string() + ": cannot be opened"));
    std::filesystem::create_directory(folder / "audio");
    TestSupport::WriteAll(folder / "audio/clips.json", "{\"Ambient\": ");
    const auto broken = Caught<Data::DataError>([&] { AudioClipsStorage::Load(folder.Path()); });
    ASSERT_TRUE(broken);
    EXPECT_THAT(broken->what(), HasSubstr("clips.json: not JSON"));
}
