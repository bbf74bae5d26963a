/*
 * Carries out each file operation with a system call and turns failures into std::system_error,
 * except in Remove, which ignores them. Descriptors are plain numbers owned by the caller, who
 * must pass each one from OpenForWriting to Close.
 */
#include "Common/PosixFileSystem.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace Common
{
namespace
{
// Throws with the current errno; as it never returns, callers need no return after it.
[[noreturn]] void Fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }
} // namespace

PosixFileSystem& PosixFileSystem::Instance()
{
    static PosixFileSystem instance;
    return instance;
}

int PosixFileSystem::OpenForWriting(const std::filesystem::path& path)
{
    int file = -1;
    // A signal may interrupt the call before it opens anything, so that case is tried again
    // instead of reported.
    do
        file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    while (file < 0 && errno == EINTR);
    if (file < 0)
        Fail(fmt::format("cannot create '{}'", path.string()));
    return file;
}

std::size_t PosixFileSystem::Write(int file, const char* data, std::size_t size)
{
    ssize_t written = -1;
    do
        written = ::write(file, data, size);
    while (written < 0 && errno == EINTR);
    if (written < 0)
        Fail("cannot write");
    // May be less than size: if 4096 of 10000 bytes were taken, the caller must write the other
    // 5904 itself.
    return static_cast<std::size_t>(written);
}

void PosixFileSystem::Sync(int file)
{
    if (::fsync(file) != 0)
        Fail("cannot flush to the disk");
}

void PosixFileSystem::Close(int file)
{
    // A failed close still releases the descriptor; EINTR must not be retried on Linux.
    if (::close(file) != 0 && errno != EINTR)
        Fail("cannot close");
}

void PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // An existing target is replaced in one step, but both paths must be on the same file system
    // or the call fails.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        Fail(fmt::format("cannot rename '{}' to '{}'", from.string(), to.string()));
}

void PosixFileSystem::SyncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the working directory here.
    const int file = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0)
        Fail(fmt::format("cannot open the folder '{}'", folder.string()));
    const bool synced = ::fsync(file) == 0;
    // Kept before closing, since close may overwrite errno and the exception would then give the
    // wrong cause.
    const int error = errno;
    ::close(file);
    if (!synced)
        throw std::system_error(error, std::generic_category(),
                                fmt::format("cannot flush the folder '{}'", folder.string()));
}

void PosixFileSystem::Remove(const std::filesystem::path& path) noexcept { ::unlink(path.c_str()); }
} // namespace Common
