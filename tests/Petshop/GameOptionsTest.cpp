/*
 * Checks how the command line becomes a GameOptions value. Parse takes the arguments without the
 * program's name and returns all settings at once, with defaults for those not given. What it
 * cannot use ends in a CommandLineError whose text names the option, and USAGE has to list the
 * same options.
 */
#include "petshop/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Petshop::CommandLineError;
using Petshop::GameOptions;
using Petshop::ScriptedTap;

TEST(GameOptions, WithoutArgumentsThePortraitWindowPlaysUncounted)
{
    const GameOptions options = GameOptions::Parse({});
    EXPECT_EQ(options.Width, 540);
    EXPECT_EQ(options.Height, 960);
    EXPECT_FALSE(options.IsCounted());
    EXPECT_FALSE(options.Seed);
    EXPECT_TRUE(options.DataDir.empty());
    EXPECT_TRUE(options.Taps.empty());
    EXPECT_FALSE(options.Help);
}

TEST(GameOptions, ReadsEveryOptionInBothSpellings)
{
    // The value may follow as the next argument or after an equals sign. The seed is the largest
    // 32-bit unsigned number, and --help does not stop the reading of the other options.
    const GameOptions options = GameOptions::Parse(
        {"--data-dir", "/tmp/shop", "--seed=4294967295", "--frames", "90", "--screenshot=shot.png", "--size",
         "720x1280", "--tap", "40:270,480", "--tap=41:0,0", "--wheel", "50:270,600,-3", "--print-machines", "--help"});
    EXPECT_EQ(options.DataDir, "/tmp/shop");
    EXPECT_EQ(options.Seed, 4294967295u);
    EXPECT_EQ(options.Frames, 90);
    EXPECT_TRUE(options.IsCounted());
    EXPECT_EQ(options.Screenshot, "shot.png");
    EXPECT_EQ(options.Width, 720);
    EXPECT_EQ(options.Height, 1280);
    // Taps and wheel turns share one list in the order given. A tap leaves the fourth field at its
    // default, while the wheel entry carries its -3 turns there. The point 0,0 is accepted.
    EXPECT_EQ(options.Taps, (std::vector<ScriptedTap>{{40, 270, 480}, {41, 0, 0}, {50, 270, 600, -3}}));
    EXPECT_TRUE(options.PrintMachines);
    EXPECT_TRUE(options.Help);
}

// Each bad command line names the option at fault, so the player knows what to mend.
TEST(GameOptions, RefusesWhatItCannotUseNamingTheOption)
{
    // Several values sit just past an edge: seed 4294967296 is one more than 32 bits hold, and
    // frame 0 is refused because frames count from 1. Others are half right, such as 12x or
    // 540x960x2, so a value must be read to its end. A wheel entry of 0 turns is refused too.
    const struct
    {
        std::vector<std::string> Arguments;
        std::string Named;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--frames"}, "--frames takes"},
        {{"--frames", "0"}, "--frames takes"},
        {{"--frames", "12x"}, "--frames takes"},
        {{"--frames", "-3"}, "--frames takes"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--seed", "-1"}, "--seed takes"},
        {{"--size", "540"}, "--size takes"},
        {{"--size", "15x960"}, "--size takes"},
        {{"--size", "540x8193"}, "--size takes"},
        {{"--size", "540x960x2"}, "--size takes"},
        {{"--tap", "270,480"}, "--tap takes"},
        {{"--tap", "0:270,480"}, "--tap takes"},
        {{"--tap", "5:270"}, "--tap takes"},
        {{"--tap", "5:-1,4"}, "--tap takes"},
        {{"--wheel", "5:270,480"}, "--wheel takes"},
        {{"--wheel", "5:270,480,0"}, "--wheel takes"},
        {{"--wheel", "5:270,480,x"}, "--wheel takes"},
        {{"--wheel", "270,480,1"}, "--wheel takes"},
        {{"--data-dir="}, "--data-dir takes"},
        {{"--screenshot"}, "--screenshot takes"},
        {{"--help=yes"}, "--help takes no value"},
    };
    for (const auto& c : cases)
    {
        // A case may have one argument or two, so the second is added to the trace only when it is
        // there.
        SCOPED_TRACE(c.Arguments.front() + (c.Arguments.size() > 1 ? " " + c.Arguments[1] : ""));
        try
        {
            GameOptions::Parse(c.Arguments);
            ADD_FAILURE() << "accepted";
        }
        catch (const CommandLineError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << error.what();
        }
    }
}

TEST(GameOptions, TheHelpListsEveryOption)
{
    // The placeholders are part of the searched text, so renaming one in the help means changing
    // it here as well.
    for (const char* option : {"--data-dir DIR", "--seed N", "--frames N", "--screenshot FILE", "--size WxH",
                               "--tap FRAME:X,Y", "--wheel FRAME:X,Y,N", "--print-machines", "--help"})
        EXPECT_NE(std::string(GameOptions::USAGE).find(option), std::string::npos) << option;
}
