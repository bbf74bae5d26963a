#pragma once

#include <filesystem>
#include <string_view>

namespace Common
{
class IFileSystem;

// Replaces a file's content whole: the new content goes to a temporary file beside it, is flushed to the disk and
// then renamed over the file, so a failure at any step leaves the previous content in place.
class SafeFileWriter
{
public:
    SafeFileWriter(); // over the machine's file system
    explicit SafeFileWriter(IFileSystem& fileSystem) : _fileSystem(&fileSystem) {}

    // Throws std::system_error naming the file and the step that failed; the temporary file is then removed.
    void Write(const std::filesystem::path& path, std::string_view content) const;

    // Where the new content waits: "<name>.tmp" in the same folder, so the rename never crosses devices.
    static std::filesystem::path TemporaryPathOf(const std::filesystem::path& path);

private:
    IFileSystem* _fileSystem;
};
} // namespace Common
