/*
 * Runs the save tool's commands in-process through SaveTool::Run and checks the exit code and both
 * output streams. The fixture writes a fresh folder of good, damaged and malformed files for each
 * test, some encoded through SaveFile and some as raw text. The tests cover decode, check and
 * encode, then listing and restoring backups, then the usage errors. Failed commands are also
 * checked for side effects: no output file appears and the current save stays as it was.
 */
#include "Core/Level/SaveTool.h"

#include "Core/Level/SaveBackups.h"
#include "Core/Level/SaveFile.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using Core::Level::SaveFile;
using Core::Level::SaveTool;
using TestSupport::ReadAll;
using TestSupport::TempFolder;
using TestSupport::WriteAll;

namespace
{
// Compact and in a fixed order, since decode must print exactly this text and encode must
// reproduce it. It has no machine or currency record, which is why the backup listing shows "none"
// for both.
const std::string DOCUMENT = R"({"Time":638400000000000000,"Data":{"Core.Level.SeatsManager":{"$type":)"
                             R"("Core.Level.SeatsManager+SaveData, Core","UnlockedSeatsCount":3},)"
                             R"("Core.Level.LootBoxesManager":{"$type":"Core.Level.LootBoxesManager+SaveData, )"
                             R"(Core","LootBoxesCount":2}}})";

struct Result
{
    int Code;
    std::string Out;
    std::string Err;
};

Result RunTool(const std::vector<std::string>& args)
{
    // String streams stand in for the standard streams, so each run's output can be checked on its
    // own.
    std::ostringstream out;
    std::ostringstream err;
    const int code = SaveTool::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// A folder with a good save, a damaged one, a readable one that holds no save document, and documents to encode.
class SaveToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SaveFile encodes the text it is given without requiring a valid save, which lets the
        // same call build the faulty files below.
        SaveFile(Good).Write(DOCUMENT);
        // Written raw, past SaveFile's encoding, so that reading it fails at the Base64 step,
        // before any JSON is looked at.
        WriteAll(Damaged, "pCvyDMzZ8DeuCU4Z6m5ldSbfzy0actPequDD=");
        SaveFile(NotADocument).Write(R"({"Time":1})");
        // Indented and spaced, as someone would edit it by hand.
        WriteAll(Json, "{\n  \"Time\": 638400000000000000,\n  \"Data\": {\n    \"Core.Level.SeatsManager\": "
                       "{ \"$type\": \"Core.Level.SeatsManager+SaveData, Core\", \"UnlockedSeatsCount\": 3 },\n"
                       "    \"Core.Level.LootBoxesManager\": { \"$type\": \"Core.Level.LootBoxesManager+SaveData, "
                       "Core\", \"LootBoxesCount\": 2 }\n  }\n}\n");
        // Valid JSON with "Time" and "Data", but record k has no "$type", so only the check on
        // records can refuse it.
        WriteAll(BadJson, R"({"Time":1,"Data":{"k":{"Count":1}}})");
        // A number no 64-bit value holds: the library reading it throws something other than a parse error.
        SaveFile(Overflow).Write(R"({"Time":1,"Data":{"k":{"$type":"T","Count":1e999}}})");
        WriteAll(OverflowJson, R"({"Time":1,"Data":{"k":{"$type":"T","Count":1e999}}})");
    }

    // Must stay the first member: the paths below are initialized from it in declaration order.
    TempFolder Folder;
    const std::string Good = (Folder / "pet.store").string();
    const std::string Damaged = (Folder / "damaged.store").string();
    const std::string NotADocument = (Folder / "half.store").string();
    const std::string Missing = (Folder / "missing.store").string();
    const std::string Json = (Folder / "in.json").string();
    const std::string BadJson = (Folder / "bad.json").string();
    const std::string Out = (Folder / "out.store").string();
    const std::string Overflow = (Folder / "overflow.store").string();
    const std::string OverflowJson = (Folder / "overflow.json").string();
};
} // namespace

TEST_F(SaveToolTest, Commands)
{
    struct Case
    {
        std::vector<std::string> args;
        int code;
        std::string out; // part of the standard output
        std::string err; // part of the error output
    };
    // A failed check reports on standard output, because its verdict is the result asked for,
    // while failed decode and encode report on the error stream. The last case shows that --help
    // wins even after a complete decode command.
    const Case cases[] = {
        {{"decode", Good}, SaveTool::EXIT_OK, DOCUMENT + "\n", ""},
        {{"decode", "--pretty", Good}, SaveTool::EXIT_OK, "{\n  \"Time\": 638400000000000000,\n  \"Data\": {\n", ""},
        {{"decode", Damaged}, SaveTool::EXIT_FILE_ERROR, "", "not Base64"},
        {{"decode", Missing}, SaveTool::EXIT_FILE_ERROR, "", "'" + Missing + "': no such file"},
        {{"check", Good},
         SaveTool::EXIT_OK,
         "'" + Good +
             "': readable, Time 638400000000000000, 2 records\n  Core.Level.SeatsManager\n"
             "  Core.Level.LootBoxesManager\n",
         ""},
        {{"check", Damaged}, SaveTool::EXIT_FILE_ERROR, "not readable: '" + Damaged + "': ", ""},
        {{"check", NotADocument}, SaveTool::EXIT_FILE_ERROR, "the document has no \"Data\"", ""},
        {{"check", Missing}, SaveTool::EXIT_FILE_ERROR, "no such file", ""},
        {{"encode", BadJson, Out}, SaveTool::EXIT_FILE_ERROR, "", "at /Data/k: a record must begin with \"$type\""},
        {{"encode", Missing, Out}, SaveTool::EXIT_FILE_ERROR, "", "cannot be opened"},
        {{"encode", Json, (Folder / "no" / "out").string()}, SaveTool::EXIT_FILE_ERROR, "", "cannot write"},
        {{"decode", "--pretty", Overflow},
         SaveTool::EXIT_FILE_ERROR,
         "",
         "at /Data/k/Count: not JSON: number overflow"},
        {{"check", Overflow}, SaveTool::EXIT_FILE_ERROR, "at /Data/k/Count: not JSON: number overflow", ""},
        {{"encode", OverflowJson, Out}, SaveTool::EXIT_FILE_ERROR, "", "at /Data/k/Count: not JSON: number overflow"},
        {{"decode", Good, "--help"}, SaveTool::EXIT_OK, "decode FILE [--pretty]", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const Result result = RunTool(c.args);
        EXPECT_EQ(result.Code, c.code);
        // An empty expected text is found in any string, so the cases that leave it empty make no
        // claim about standard output.
        EXPECT_NE(result.Out.find(c.out), std::string::npos) << result.Out;
        EXPECT_NE(result.Err.find(c.err), std::string::npos) << result.Err;
        // For errors an empty expectation is strict: the stream must have stayed silent.
        if (c.err.empty())
        {
            EXPECT_EQ(result.Err, "");
        }
    }
    // Three of the failing encodes name this path, with a bad record, a missing input and an
    // overflowing number.
    EXPECT_FALSE(std::filesystem::exists(Out)) << "a failed encode wrote something";
}

// A player's way back: the backups listed with what they hold, one put back with the save there kept aside.
TEST_F(SaveToolTest, ListsAndRestoresBackups)
{
    const std::string folder = Folder.Path().string();
    // Built from the save's own path, so the test gets the backup names from the same class
    // instead of spelling them out.
    const Core::Level::SaveBackups backups(Good);
    // Holds the two records the listing summarizes. Mantissa 15 with exponent 3 is 15 * 10^3,
    // shown as 15k. The time counts 100-nanosecond ticks from the start of year 1:
    // 638400000000000000 is 738888 days, 21 hours and 20 minutes, shown as 2024-01-04 21:20.
    const std::string older =
        R"({"Time":638400000000000000,"Data":{"Core.Level.MachinesManager":{"$type":)"
        R"("Core.Level.MachinesManager+SaveData, Core","MachineLevels":[25,3]},"Data.Currency":)"
        R"({"$type":"Data.Currency+SaveData, Data","SoftCurrency":{"Mantissa":"15","Exponent":3}}}})";
    SaveFile(backups.PathOf(1)).Write(older);
    // Number 2 is left out on purpose, so the listing meets a readable, an absent and a damaged
    // backup in one run.
    WriteAll(backups.PathOf(3).string(), "damaged");

    const Result listed = RunTool({"list", folder});
    // An absent or damaged backup is a line in the listing, not a failure of the command.
    EXPECT_EQ(listed.Code, SaveTool::EXIT_OK) << listed.Err;
    EXPECT_NE(listed.Out.find("save      machine levels none, balance none, saved 2024-01-04 21:20, 2 records"),
              std::string::npos)
        << listed.Out;
    EXPECT_NE(listed.Out.find("backup 1  machine levels 25,3, balance 15k, saved 2024-01-04 21:20, 2 records"),
              std::string::npos)
        << listed.Out;
    EXPECT_NE(listed.Out.find("backup 2  none"), std::string::npos) << listed.Out;
    EXPECT_NE(listed.Out.find("backup 3  not readable: "), std::string::npos) << listed.Out;

    // Read as stored, not decoded, so the copy kept aside is compared with the file's exact
    // content.
    const std::string before = ReadAll(Good);
    const Result restored = RunTool({"restore", folder, "1"});
    EXPECT_EQ(restored.Code, SaveTool::EXIT_OK) << restored.Err;
    EXPECT_EQ(SaveFile(Good).Read(), older);
    // The rest of the kept file's name is not known here, so it is searched for by prefix.
    // Comparing whole vectors also requires that there is exactly one such file.
    std::vector<std::string> replaced;
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
        if (entry.path().filename().string().starts_with("pet.store.replaced-"))
            replaced.push_back(ReadAll(entry.path().string()));
    EXPECT_EQ(replaced, std::vector<std::string>{before}) << "the save that was there is kept";

    struct Case
    {
        std::vector<std::string> Args;
        int Code;
        std::string Err;
    };
    // A number in range whose backup is absent or damaged is a file error; a number out of range
    // or left out is a usage error.
    const Case cases[] = {
        {{"restore", folder, "2"}, SaveTool::EXIT_FILE_ERROR, "there is no backup 2"},
        {{"restore", folder, "3"}, SaveTool::EXIT_FILE_ERROR, "not Base64"},
        {{"restore", folder, "4"}, SaveTool::EXIT_USAGE, "a backup from 1 to 3, not '4'"},
        {{"restore", folder}, SaveTool::EXIT_USAGE, "takes DIR and N"},
        {{"list", Missing}, SaveTool::EXIT_FILE_ERROR, "not a folder"},
    };
    for (const Case& c : cases)
    {
        const Result result = RunTool(c.Args);
        EXPECT_EQ(result.Code, c.Code) << c.Args[0];
        EXPECT_NE(result.Err.find(c.Err), std::string::npos) << result.Err;
    }
    EXPECT_EQ(SaveFile(Good).Read(), older) << "a refused restore changes nothing";
}

TEST_F(SaveToolTest, EncodeWritesTheDocumentCompactlyInOrder)
{
    const Result result = RunTool({"encode", Json, Out});
    EXPECT_EQ(result.Code, SaveTool::EXIT_OK) << result.Err;
    // The spaces and line breaks of the edited file are gone but its key order is kept. Sorting
    // the keys would put "Data" before "Time" and break this comparison.
    EXPECT_EQ(SaveFile(Out).Read(), DOCUMENT);
    // And it replaces what was there.
    WriteAll(Json, R"({"Time":2,"Data":{}})");
    EXPECT_EQ(RunTool({"encode", Json, Out}).Code, SaveTool::EXIT_OK);
    EXPECT_EQ(SaveFile(Out).Read(), R"({"Time":2,"Data":{}})");
}

TEST_F(SaveToolTest, BadArgumentsExitWithUsage)
{
    // In turn: no command, an unknown one, then for each command too few or too many files, an
    // unknown option, or --pretty where only decode takes it.
    const std::vector<std::string> cases[] = {
        {},
        {"frob", Good},
        {"decode"},
        {"decode", Good, Good},
        {"decode", Good, "--verbose"},
        {"check", "--pretty", Good},
        {"check"},
        {"encode", Json},
        {"encode", Json, Out, Out},
        {"encode", "--pretty", Json, Out},
    };
    for (const std::vector<std::string>& args : cases)
    {
        // The first case has no arguments, so args[0] may be read only after this check.
        SCOPED_TRACE(args.empty() ? "(nothing)" : args[0] + " x" + std::to_string(args.size()));
        const Result result = RunTool(args);
        EXPECT_EQ(result.Code, SaveTool::EXIT_USAGE);
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("petshop-save --help"), std::string::npos) << result.Err;
    }
    // Arguments are refused before anything is written, even where a valid input and output were
    // both named.
    EXPECT_FALSE(std::filesystem::exists(Out));
}
