/*
 * Writes, reads and sets aside a save on a real temporary folder. Read gives nothing for a file
 * that does not exist and throws SaveFileError for one it cannot use; Write replaces the whole
 * document or, when it fails, leaves the old one. KeepUnreadable copies a damaged file under a
 * dated name, so it has to be called before the next Write replaces that file.
 */
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveFileError.h"

#include "Support/Caught.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

using Common::SafeFileWriter;
using Core::Level::SaveFile;
using Core::Level::SaveFileCodec;
using Core::Level::SaveFileError;
using testing::HasSubstr;
using TestSupport::Caught;
using TestSupport::FaultyFileSystem;
using TestSupport::ReadAll;
using TestSupport::TempFolder;
using TestSupport::WriteAll;

namespace
{
// The two documents differ in time and box count, so a read shows which write it comes from.
const std::string FIRST = R"({"Time":1,"Data":{"Core.Level.LootBoxesManager":{"$type":"Core.Level.)"
                          R"(LootBoxesManager+SaveData, Core","LootBoxesCount":2}}})";
const std::string SECOND = R"({"Time":2,"Data":{"Core.Level.LootBoxesManager":{"$type":"Core.Level.)"
                           R"(LootBoxesManager+SaveData, Core","LootBoxesCount":3}}})";

// 2026-12-23 02:36:09 UTC.
const std::chrono::system_clock::time_point NOW = std::chrono::system_clock::from_time_t(1797993369);

std::optional<SaveFileError> ReadError(const SaveFile& file)
{
    return Caught<SaveFileError>([&] { file.Read(); });
}
} // namespace

TEST(SaveFile, WritesAndReadsTheDocument)
{
    const TempFolder folder;
    const SaveFile file(folder / "pet.store");
    // No file yet is the normal state before the first save, hence an empty result and not an
    // error.
    EXPECT_EQ(file.Read(), std::nullopt);
    file.Write(FIRST);
    EXPECT_EQ(file.Read(), FIRST);
    EXPECT_EQ(ReadAll(file.Path()), SaveFileCodec().Encode(FIRST)); // the content and nothing else: no BOM, no newline
    file.Write(SECOND);
    EXPECT_EQ(file.Read(), SECOND);
}

TEST(SaveFile, ReadFailuresNameTheFileAndTheReason)
{
    const TempFolder folder;
    struct Case
    {
        const char* what;
        std::string content;
        SaveFileError::Reason reason;
    };
    // The third case needs a passphrase other than the default one, so it switches to "abd" should
    // the default be "abc" itself.
    const Case cases[] = {
        {"empty", "", SaveFileError::Reason::Empty},
        {"not Base64", "YQ=a", SaveFileError::Reason::NotBase64},
        {"another passphrase", SaveFileCodec(SaveFileCodec::KEK == "abc" ? "abd" : "abc").Encode(FIRST),
         SaveFileError::Reason::CannotDecrypt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const SaveFile file(folder / "pet.store");
        WriteAll(file.Path(), c.content);
        const auto error = ReadError(file);
        ASSERT_TRUE(error) << "read";
        EXPECT_EQ(error->GetReason(), c.reason);
        EXPECT_THAT(error->what(), HasSubstr(file.Path().string()));
    }
    // A folder in the file's place exists but has no content to read, which gives Unreadable and
    // not the empty result of a missing file.
    std::filesystem::create_directory(folder / "folder");
    const auto error = ReadError(SaveFile(folder / "folder"));
    ASSERT_TRUE(error) << "read";
    EXPECT_EQ(error->GetReason(), SaveFileError::Reason::Unreadable);
    EXPECT_THAT(error->what(), HasSubstr((folder / "folder").string()));
}

TEST(SaveFile, AWriteThatFailsMidwayLeavesThePreviousSaveReadable)
{
    // One failure comes while the new content is being written, the other when it is about to take
    // the old file's place.
    const FaultyFileSystem::Step steps[] = {FaultyFileSystem::Step::Write, FaultyFileSystem::Step::Rename};
    for (const FaultyFileSystem::Step step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step));
        const TempFolder folder;
        SaveFile(folder / "pet.store").Write(FIRST);
        FaultyFileSystem failing(step);
        const SaveFile file(folder / "pet.store", SaveFileCodec(), SafeFileWriter(failing));
        EXPECT_THROW(file.Write(SECOND), std::system_error);
        EXPECT_EQ(file.Read(), FIRST);
    }
}

TEST(SaveFile, AnEmptyDocumentIsNeverWritten)
{
    const TempFolder folder;
    const SaveFile file(folder / "pet.store");
    EXPECT_THROW(file.Write(""), std::invalid_argument);
    // The refusal comes before the disk is touched: no empty file is left behind, and below an
    // existing save survives.
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
    file.Write(FIRST);
    EXPECT_THROW(file.Write(""), std::invalid_argument);
    EXPECT_EQ(file.Read(), FIRST);
}

TEST(SaveFile, KeepsAnUnreadableFileAsideUnderANameThatSaysSo)
{
    const TempFolder folder;
    const SaveFile file(folder / "pet.store");
    // With no file there is nothing to keep, so no copy is made and no name returned.
    EXPECT_EQ(file.KeepUnreadable(NOW), std::nullopt);

    // Twenty characters are five Base64 groups, or 15 bytes: valid text, but one byte short of a
    // block, so Read has to fail.
    const std::string damaged = SaveFileCodec().Encode(FIRST).substr(0, 20);
    WriteAll(file.Path(), damaged);
    EXPECT_THROW(file.Read(), SaveFileError);
    const std::optional<std::filesystem::path> kept = file.KeepUnreadable(NOW);
    ASSERT_TRUE(kept.has_value());
    // The stamp is NOW in UTC, so the name does not depend on the time zone of the machine.
    EXPECT_EQ(*kept, folder / "pet.store.unreadable-20261223-023609");
    EXPECT_EQ(ReadAll(*kept), damaged);
    EXPECT_EQ(ReadAll(file.Path()), damaged); // still there until the next write replaces it

    // A second damaged file in the same second does not overwrite the first copy.
    WriteAll(file.Path(), "other damage");
    EXPECT_EQ(file.KeepUnreadable(NOW), folder / "pet.store.unreadable-20261223-023609-2");
    EXPECT_EQ(ReadAll(*kept), damaged);

    // Saving goes on as usual after the damage, and the write replaces only the save itself, not
    // the two copies.
    file.Write(SECOND);
    EXPECT_EQ(file.Read(), SECOND);
    EXPECT_EQ(ReadAll(*kept), damaged);
    EXPECT_EQ(ReadAll(folder / "pet.store.unreadable-20261223-023609-2"), "other damage");
}
