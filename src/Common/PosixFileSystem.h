#pragma once

#include "Common/IFileSystem.h"

namespace Common
{
// The file operations of the machine, over POSIX calls.
class PosixFileSystem : public IFileSystem
{
public:
    // The one the game uses; it holds no state.
    static PosixFileSystem& Instance();

    int OpenForWriting(const std::filesystem::path& path) override;
    std::size_t Write(int file, const char* data, std::size_t size) override;
    void Sync(int file) override;
    void Close(int file) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void SyncFolder(const std::filesystem::path& folder) override;
    void Remove(const std::filesystem::path& path) noexcept override;
};
} // namespace Common
