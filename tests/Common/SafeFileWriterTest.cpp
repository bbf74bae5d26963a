/*
 * Checks that a file written through SafeFileWriter is either replaced whole or left as it was.
 * Each test works in its own TempFolder, so no files are shared between tests. FaultyFileSystem
 * stands in for the disk where a test needs partial writes or a fault at a chosen step, and a
 * default-constructed writer serves the rest. Errors are caught as std::system_error, and both
 * their code and the path in their text are checked.
 */
#include "Common/SafeFileWriter.h"

#include "Support/Caught.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

using Common::SafeFileWriter;
using testing::HasSubstr;
using TestSupport::Caught;
using TestSupport::FaultyFileSystem;
using TestSupport::ReadAll;
using TestSupport::TempFolder;
using TestSupport::WriteAll;
using Step = FaultyFileSystem::Step;

TEST(SafeFileWriter, ReplacesTheContentWholeAndLeavesNothingBehind)
{
    const TempFolder folder;
    const std::filesystem::path path = folder / "pet.store";
    // The old content is 1000 bytes and the new one 33, so a writer that overwrote in place
    // without truncating would leave a tail of the letter o.
    WriteAll(path, std::string(1000, 'o'));
    // Half a request per write: the loop has to put every byte down, in order.
    FaultyFileSystem halves;
    const std::string content = "new content, shorter than the old";
    SafeFileWriter(halves).Write(path, content);
    EXPECT_EQ(ReadAll(path), content);
    EXPECT_EQ(halves.BytesWritten(), content.size());
    EXPECT_FALSE(std::filesystem::exists(SafeFileWriter::TemporaryPathOf(path)));
    // The count covers the whole folder, so a leftover under a name other than the one
    // TemporaryPathOf gives would show too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    const std::filesystem::path fresh = folder / "fresh";
    SafeFileWriter().Write(fresh, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
    EXPECT_EQ(ReadAll(fresh), "");
}

TEST(SafeFileWriter, AFailureAtAnyStepKeepsThePreviousContent)
{
    const Step steps[] = {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename};
    for (const Step step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step));
        const TempFolder folder;
        const std::filesystem::path path = folder / "pet.store";
        WriteAll(path, "the previous save");
        // A leftover of a write that died with the program is no obstacle.
        WriteAll(SafeFileWriter::TemporaryPathOf(path), "stale");

        FaultyFileSystem failing(step);
        const auto error =
            Caught<std::system_error>([&] { SafeFileWriter(failing).Write(path, std::string(4096, 'n')); });
        ASSERT_TRUE(error) << "written";
        EXPECT_EQ(error->code(), std::errc::no_space_on_device);
        EXPECT_THAT(error->what(), HasSubstr(path.string()));
        if (step == Step::Write)
        {
            EXPECT_GT(failing.BytesWritten(), 0u); // the fault came midway
        }
        EXPECT_EQ(ReadAll(path), "the previous save");
        EXPECT_FALSE(std::filesystem::exists(SafeFileWriter::TemporaryPathOf(path)));

        // A writer without faults then succeeds on the same path, so the failed attempt left
        // nothing that blocks the next save.
        SafeFileWriter().Write(path, "the next save");
        EXPECT_EQ(ReadAll(path), "the next save");
    }
}

TEST(SafeFileWriter, AMissingFolderIsAnErrorNamingTheFile)
{
    const TempFolder folder;
    const std::filesystem::path path = folder / "missing" / "pet.store";
    const auto error = Caught<std::system_error>([&] { SafeFileWriter().Write(path, "x"); });
    ASSERT_TRUE(error) << "written";
    EXPECT_EQ(error->code(), std::errc::no_such_file_or_directory);
    EXPECT_THAT(error->what(), HasSubstr(path.string()));
    // The writer reports the missing parent folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}
