#pragma once

#include <cstddef>
#include <filesystem>

namespace Common
{
// The file operations a safe write is made of, so that a test can make any one of them fail. Each throws
// std::system_error when it fails.
class IFileSystem
{
public:
    virtual ~IFileSystem() = default;

    // Opens a file for writing, creating it or cutting it to nothing; returns its descriptor.
    virtual int OpenForWriting(const std::filesystem::path& path) = 0;
    // Writes some of the bytes (at least one) and returns how many.
    virtual std::size_t Write(int file, const char* data, std::size_t size) = 0;
    // Returns once the file's content is on the storage device.
    virtual void Sync(int file) = 0;
    virtual void Close(int file) = 0;
    // Replaces `to` with `from` in one step.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the folder's entries (a rename in it) durable.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
    // Best effort: removes a file if it is there.
    virtual void Remove(const std::filesystem::path& path) noexcept = 0;
};
} // namespace Common
