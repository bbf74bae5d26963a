#pragma once

#include "Common/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace TestSupport
{
// The machine's file system, except that it fails at one chosen step as a full disk would. Writes go through half
// a request at a time, so content takes several writes and a failing write comes after some bytes are on disk.
class FaultyFileSystem : public Common::PosixFileSystem
{
public:
    enum class Step
    {
        None,
        Open,
        Write,
        Sync,
        Close,
        Rename
    };

    explicit FaultyFileSystem(Step failAt = Step::None) : _failAt(failAt) {}

    int OpenForWriting(const std::filesystem::path& path) override
    {
        FailIf(Step::Open);
        return PosixFileSystem::OpenForWriting(path);
    }
    std::size_t Write(int file, const char* data, std::size_t size) override
    {
        if (_written > 0)
            FailIf(Step::Write);
        const std::size_t written = PosixFileSystem::Write(file, data, std::max<std::size_t>(1, size / 2));
        _written += written;
        return written;
    }
    void Sync(int file) override
    {
        FailIf(Step::Sync);
        PosixFileSystem::Sync(file);
    }
    void Close(int file) override
    {
        // Like close(2): the descriptor is gone even when closing reports an error.
        PosixFileSystem::Close(file);
        FailIf(Step::Close);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        FailIf(Step::Rename);
        PosixFileSystem::Rename(from, to);
    }

    std::size_t BytesWritten() const { return _written; }

private:
    void FailIf(Step step) const
    {
        if (step == _failAt)
            throw std::system_error(ENOSPC, std::generic_category(), "injected fault");
    }

    Step _failAt;
    std::size_t _written = 0;
};
} // namespace TestSupport
