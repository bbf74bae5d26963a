/*
 * Checks how command-line arguments turn into a SimOptions value, without starting a run. Two
 * tables drive most of it: one pairs accepted argument lists with the fields they must give, the
 * other pairs rejected lists with text the thrown std::invalid_argument must hold. The remaining
 * tests look for the option names in the help text and cover the renovation count and CSV path
 * with their defaults.
 */
#include "petshop-sim/SimOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Sim::SimOptions;

TEST(SimOptionsTest, GoodCommandLines)
{
    struct Case
    {
        std::vector<std::string> Args;
        std::string Level;
        double Minutes;
        std::uint32_t Seed;
        std::string Assets;
        std::string DataDir;
        bool Json, CheckData, Help;
    };
    // An option that a row leaves out must come back as its default, so the empty row pins them:
    // 30 minutes and seed 7. Values may follow as the next argument or after an equals sign. The
    // seed rows reach both ends of the unsigned 32-bit range, 0 and 4294967295.
    const Case cases[] = {
        {{}, "", 30.0, 7, "", "", false, false, false},
        {{"--level", "Level1", "--minutes", "60", "--seed", "7"}, "Level1", 60.0, 7, "", "", false, false, false},
        {{"--level=Level2", "--minutes=0.5", "--seed=0"}, "Level2", 0.5, 0, "", "", false, false, false},
        {{"--seed", "4294967295", "--json"}, "", 30.0, 4294967295u, "", "", true, false, false},
        {{"--assets", "tests/data", "--data-dir", "/tmp/save"},
         "",
         30.0,
         7,
         "tests/data",
         "/tmp/save",
         false,
         false,
         false},
        {{"--check-data", "--assets=x"}, "", 30.0, 7, "x", "", false, true, false},
        {{"--minutes", "10080"}, "", 10080.0, 7, "", "", false, false, false},
        {{"-h"}, "", 30.0, 7, "", "", false, false, true},
        {{"--json", "--help"}, "", 30.0, 7, "", "", true, false, true},
    };
    for (const Case& c : cases)
    {
        const std::string line = ::testing::PrintToString(c.Args);
        const SimOptions options = SimOptions::Parse(c.Args);
        EXPECT_EQ(options.Level, c.Level) << line;
        // Exact comparison of doubles works here because 0.5, 30, 60 and 10080 all have exact
        // binary forms.
        EXPECT_EQ(options.Minutes, c.Minutes) << line;
        EXPECT_EQ(options.Seed, c.Seed) << line;
        EXPECT_EQ(options.Assets.string(), c.Assets) << line;
        EXPECT_EQ(options.DataDir.string(), c.DataDir) << line;
        EXPECT_EQ(options.Json, c.Json) << line;
        EXPECT_EQ(options.CheckData, c.CheckData) << line;
        EXPECT_EQ(options.Help, c.Help) << line;
    }
}

TEST(SimOptionsTest, BadCommandLinesSayWhatIsWrong)
{
    struct Case
    {
        std::vector<std::string> Args;
        // Only a part of the expected error, so a row can pin just the piece it is about.
        std::string Message;
    };
    // Limits are tried one step outside: 10081 minutes against 10080, seed 4294967296 against
    // 4294967295, 101 renovations against 100. An argument after a number option is its value even
    // with a leading dash, so "-1" is reported as a bad number, not as an unknown option.
    const Case cases[] = {
        {{"--levle", "Level1"}, "unknown option '--levle'"},
        {{"Level1"}, "unknown option 'Level1'"},
        {{"--level"}, "--level: expected a value"},
        {{"--level="}, "--level: expected a value"},
        {{"--minutes", "abc"}, "--minutes: expected a number of minutes above 0"},
        {{"--minutes", "0"}, "got '0'"},
        {{"--minutes", "-5"}, "got '-5'"},
        {{"--minutes", "10081"}, "at most 10080"},
        {{"--minutes", "nan"}, "got 'nan'"},
        {{"--minutes", "12x"}, "got '12x'"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 4294967295, got '-1'"},
        {{"--seed", "4294967296"}, "got '4294967296'"},
        {{"--seed", "1.5"}, "got '1.5'"},
        {{"--seed", ""}, "got ''"},
        {{"--json=yes"}, "--json: takes no value"},
        {{"--data-dir"}, "--data-dir: expected a value"},
        {{"--levels", "-1"}, "--levels: expected a number of renovations from 0 to 100, got '-1'"},
        {{"--levels", "101"}, "got '101'"},
        {{"--levels", "two"}, "got 'two'"},
        {{"--csv"}, "--csv: expected a value"},
    };
    for (const Case& c : cases)
    {
        const std::string line = ::testing::PrintToString(c.Args);
        try
        {
            SimOptions::Parse(c.Args);
            // Reached only when Parse did not throw; the failure is not fatal, so the later rows
            // still run.
            ADD_FAILURE() << line << " was accepted";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << line << ": " << error.what();
        }
    }
}

TEST(SimOptionsTest, TheHelpNamesEveryOption)
{
    const std::string help = SimOptions::HelpText();
    for (const char* option : {"--level", "--minutes", "--seed", "--levels", "--csv", "--assets", "--data-dir",
                               "--json", "--check-data", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(SimOptionsTest, TheLoopsOptionsDefaultToStayingOnTheLevel)
{
    const SimOptions options = SimOptions::Parse({"--levels", "2", "--csv=run.csv"});
    EXPECT_EQ(options.Levels, 2);
    EXPECT_EQ(options.Csv.string(), "run.csv");
    EXPECT_EQ(SimOptions::Parse({}).Levels, 0);
    EXPECT_TRUE(SimOptions::Parse({}).Csv.empty());
}
