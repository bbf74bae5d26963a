/*
 * Saves preferences to a JSON file, opens them again and checks what comes back, including after
 * damage or a failed save. Each test works in its own temporary folder, and the preferences report
 * problems through a callback that fills Errors, so a test can count them. Changes stay in memory
 * until Save; opening the file with a new object is what proves that they were written.
 */
#include "Engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace
{
// A fresh folder per test, removed afterwards; problems are collected, not printed.
class PlayerPrefsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs at the same time apart; remove_all clears
        // whatever an earlier run with the same name left.
        _folder = fs::temp_directory_path() / ("petshop-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path File() const { return _folder / "prefs.json"; }
    PlayerPrefs Open(const fs::path& file)
    {
        // The callback holds this, so the returned object must not outlive the fixture.
        return PlayerPrefs(file, [this](const std::string& m) { Errors.push_back(m); });
    }
    // Binary mode keeps the bytes as given, so the .bad copy can be compared exactly.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::vector<std::string> Errors;
    fs::path _folder;
};
} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveAFreshStartThroughTheFile)
{
    // None of these folders exist yet, so Save has to create them.
    const fs::path file = _folder / "not" / "yet" / "there" / "prefs.json";
    {
        // Lives only in this block, so the second object below can get its values only from the
        // file.
        PlayerPrefs prefs = Open(file);
        EXPECT_FALSE(prefs.HasKey("CurrentLevelIndex"));
        prefs.SetInt("CurrentLevelIndex", 2);
        prefs.SetInt("Lowest", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("Highest", std::numeric_limits<std::int32_t>::max());
        prefs.SetString("RateUsStatus", "638400000000000000");
        prefs.SetString("Quoted \"key\"/with~marks", "line\nbreak, ünïcode, \"quotes\"");
        prefs.SetString("Empty", "");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    // Save must leave no temporary file beside the real one.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    PlayerPrefs prefs = Open(file);
    EXPECT_EQ(prefs.GetInt("CurrentLevelIndex"), 2);
    EXPECT_EQ(prefs.GetInt("Lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetInt("Highest"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.GetString("RateUsStatus"), "638400000000000000");
    EXPECT_EQ(prefs.GetString("Quoted \"key\"/with~marks"), "line\nbreak, ünïcode, \"quotes\"");
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // Absent keys and keys of the other kind read as the default.
    EXPECT_EQ(prefs.GetInt("MusicActive", 1), 1);
    // The stored value is a text, although it consists of digits, and is not converted.
    EXPECT_EQ(prefs.GetInt("RateUsStatus", -1), -1);
    EXPECT_EQ(prefs.GetString("CurrentLevelIndex", "none"), "none");
    EXPECT_TRUE(Errors.empty());

    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Open(file).HasKey("CurrentLevelIndex"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(PlayerPrefsTest, ADamagedFileIsReportedKeptAsBadAndReplacedOnTheNextSave)
{
    struct Case
    {
        const char* Name;
        std::string Content;
        std::string Problem; // part of the report
    };
    // The two large numbers lie just outside what fits: 4294967296 is 2^32, which would wrap to 0
    // if cut to 32 bits, and -2147483649 is one below the smallest value.
    const Case cases[] = {
        {"cut short", R"({"MusicActive": 1, "Sou)", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"not an object", "[1, 2]", "expected a JSON object"},
        {"a fraction", R"({"MusicActive": 0.5})", "\"MusicActive\": expected an integer or a text, found number"},
        {"a switch written as true", R"({"MusicActive": 1, "SoundsActive": true})", "\"SoundsActive\""},
        {"too large for 32 bits", R"({"CurrentLevelIndex": 4294967296})", "outside the 32-bit range"},
        {"too small for 32 bits", R"({"CurrentLevelIndex": -2147483649})", "outside the 32-bit range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        // Removes the copy left by the previous case, so the one found below must come from this
        // one.
        fs::remove(File().string() + ".bad");
        Write(File(), c.Content);

        PlayerPrefs prefs = Open(File());
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_NE(Errors[0].find(File().string()), std::string::npos) << Errors[0];
        EXPECT_NE(Errors[0].find(c.Problem), std::string::npos) << Errors[0];
        // Holds even where the file has a valid MusicActive beside the bad entry: one bad value
        // discards the whole file.
        EXPECT_FALSE(prefs.HasKey("MusicActive"));
        EXPECT_EQ(Read(File().string() + ".bad"), c.Content);
        EXPECT_FALSE(fs::exists(File()));

        prefs.SetInt("MusicActive", 0);
        ASSERT_TRUE(prefs.Save());
        // The default of 1 differs from the saved 0, so a value that was not stored would show.
        // The error count below must stay at 1, since the new file opens without a report.
        EXPECT_EQ(Open(File()).GetInt("MusicActive", 1), 0);
        EXPECT_EQ(Errors.size(), 1u);
        EXPECT_EQ(Read(File().string() + ".bad"), c.Content);
    }
}

TEST_F(PlayerPrefsTest, AFailedSaveIsReportedAndKeepsTheChangesForTheNextTry)
{
    // A plain file where the folder should be: no permission trick, so it fails for root too.
    Write(_folder / "blocked", "");
    // Opening must succeed without a report, because the count after the failed save is exactly 1.
    PlayerPrefs prefs = Open(_folder / "blocked" / "prefs.json");
    prefs.SetInt("VibratorActive", 0);
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("blocked"), std::string::npos) << Errors[0];
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    // The default is 1, so reading 0 shows that the unsaved value is still held.
    EXPECT_EQ(prefs.GetInt("VibratorActive", 1), 0);
}
