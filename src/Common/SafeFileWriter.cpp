#include "Common/SafeFileWriter.h"

#include "Common/PosixFileSystem.h"

#include <fmt/format.h>

#include <string>
#include <system_error>

namespace Common
{
SafeFileWriter::SafeFileWriter() : SafeFileWriter(PosixFileSystem::Instance()) {}

std::filesystem::path SafeFileWriter::TemporaryPathOf(const std::filesystem::path& path)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

void SafeFileWriter::Write(const std::filesystem::path& path, std::string_view content) const
{
    const std::filesystem::path temporary = TemporaryPathOf(path);
    const std::string temporaryName = fmt::format("'{}'", temporary.filename().string());
    std::string step;
    int file = -1;
    try
    {
        step = "creating " + temporaryName;
        file = _fileSystem->OpenForWriting(temporary);
        step = "writing " + temporaryName;
        for (std::size_t done = 0; done < content.size();)
        {
            const std::size_t written = _fileSystem->Write(file, content.data() + done, content.size() - done);
            if (written == 0)
                throw std::system_error(std::make_error_code(std::errc::io_error), "nothing was written");
            done += written;
        }
        step = "flushing " + temporaryName + " to the disk";
        _fileSystem->Sync(file);
        step = "closing " + temporaryName;
        const int closing = file;
        file = -1;
        _fileSystem->Close(closing);
        step = "renaming " + temporaryName + " over it";
        _fileSystem->Rename(temporary, path);
    }
    catch (const std::system_error& error)
    {
        if (file >= 0)
        {
            try
            {
                _fileSystem->Close(file);
            }
            catch (const std::system_error&)
            {
                // The write has failed already; that is the error worth reporting.
            }
        }
        _fileSystem->Remove(temporary);
        throw std::system_error(
            error.code(), fmt::format("cannot write '{}', its previous content is kept: {}", path.string(), step));
    }

    // The new content is in place already; failing to make the rename durable only risks the old content coming
    // back after a power cut, which is no reason to report the write as failed.
    try
    {
        _fileSystem->SyncFolder(path.parent_path());
    }
    catch (const std::system_error&)
    {
    }
}
} // namespace Common
