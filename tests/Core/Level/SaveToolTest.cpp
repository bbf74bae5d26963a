#include "Core/Level/SaveTool.h"

#include "Core/Level/SaveFile.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using Core::Level::SaveFile;
using Core::Level::SaveTool;
using TestSupport::TempFolder;
using TestSupport::WriteAll;

namespace
{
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
        SaveFile(Good).Write(DOCUMENT);
        WriteAll(Damaged, "pCvyDMzZ8DeuCU4Z6m5ldSbfzy0actPequDD=");
        SaveFile(NotADocument).Write(R"({"Time":1})");
        // Indented and spaced, as someone would edit it by hand.
        WriteAll(Json, "{\n  \"Time\": 638400000000000000,\n  \"Data\": {\n    \"Core.Level.SeatsManager\": "
                       "{ \"$type\": \"Core.Level.SeatsManager+SaveData, Core\", \"UnlockedSeatsCount\": 3 },\n"
                       "    \"Core.Level.LootBoxesManager\": { \"$type\": \"Core.Level.LootBoxesManager+SaveData, "
                       "Core\", \"LootBoxesCount\": 2 }\n  }\n}\n");
        WriteAll(BadJson, R"({"Time":1,"Data":{"k":{"Count":1}}})");
        // A number no 64-bit value holds: the library reading it throws something other than a parse error.
        SaveFile(Overflow).Write(R"({"Time":1,"Data":{"k":{"$type":"T","Count":1e999}}})");
        WriteAll(OverflowJson, R"({"Time":1,"Data":{"k":{"$type":"T","Count":1e999}}})");
    }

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
        EXPECT_NE(result.Out.find(c.out), std::string::npos) << result.Out;
        EXPECT_NE(result.Err.find(c.err), std::string::npos) << result.Err;
        if (c.err.empty())
        {
            EXPECT_EQ(result.Err, "");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(Out)) << "a failed encode wrote something";
}

TEST_F(SaveToolTest, EncodeWritesTheDocumentCompactlyInOrder)
{
    const Result result = RunTool({"encode", Json, Out});
    EXPECT_EQ(result.Code, SaveTool::EXIT_OK) << result.Err;
    EXPECT_EQ(SaveFile(Out).Read(), DOCUMENT);
    // And it replaces what was there.
    WriteAll(Json, R"({"Time":2,"Data":{}})");
    EXPECT_EQ(RunTool({"encode", Json, Out}).Code, SaveTool::EXIT_OK);
    EXPECT_EQ(SaveFile(Out).Read(), R"({"Time":2,"Data":{}})");
}

TEST_F(SaveToolTest, BadArgumentsExitWithUsage)
{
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
        SCOPED_TRACE(args.empty() ? "(nothing)" : args[0] + " x" + std::to_string(args.size()));
        const Result result = RunTool(args);
        EXPECT_EQ(result.Code, SaveTool::EXIT_USAGE);
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("petshop-save --help"), std::string::npos) << result.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(Out));
}
