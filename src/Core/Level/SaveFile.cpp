/*
 * Reads and writes one save file, keeping its raw bytes apart from the decoded text. ReadContent
 * and WriteContent move bytes as they are, Read and Write put the codec in between, and copies are
 * made from the bytes, so a file that the codec rejects can still be kept. A missing file is an
 * ordinary result, while other read failures become a SaveFileError that carries the path.
 */
#include "Core/Level/SaveFile.h"

#include "Core/Level/SaveFileError.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Core::Level
{
namespace
{
// Every error names the file it is about.
SaveFileError ErrorAbout(const std::filesystem::path& path, SaveFileError::Reason reason, std::string_view what)
{
    return SaveFileError(reason, fmt::format("'{}': {}", path.string(), what));
}

// "20261223-023600": sorts by time and holds no character a file name may not.
std::string UtcStamp(std::chrono::system_clock::time_point time)
{
    // The stamp has whole seconds only, so two copies made within one second get the same one;
    // KeepCopy tells them apart by a number.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // gmtime_r fills the local tm, where gmtime would use a buffer shared with other callers.
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}
} // namespace

SaveFile::SaveFile(std::filesystem::path path, SaveFileCodec codec, Common::SafeFileWriter writer)
    : _path(std::move(path)), _codec(codec), _writer(writer)
{
}

std::optional<std::string> SaveFile::ReadContent() const
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(_path, error);
    // Tested before the error code, because status() may set that for a missing file too, and a
    // missing file is not a failure here.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    if (error)
        throw ErrorAbout(_path, SaveFileError::Reason::Unreadable, error.message());
    // Refuses a folder or a device before it is opened. status() follows symbolic links, so a link
    // to a regular file passes.
    if (status.type() != std::filesystem::file_type::regular)
        throw ErrorAbout(_path, SaveFileError::Reason::Unreadable, "not a regular file");
    std::ifstream stream(_path, std::ios::binary);
    if (!stream)
        throw ErrorAbout(_path, SaveFileError::Reason::Unreadable,
                         fmt::format("cannot be opened: {}", std::strerror(errno)));
    std::ostringstream content;
    // An empty file inserts nothing, which sets the fail bit on content and not on stream, so the
    // result is an empty string and not an error.
    content << stream.rdbuf();
    if (stream.bad())
        throw ErrorAbout(_path, SaveFileError::Reason::Unreadable, "cannot be read");
    return std::move(content).str();
}

std::optional<std::string> SaveFile::Read() const
{
    const std::optional<std::string> content = ReadContent();
    if (!content)
        return std::nullopt;
    try
    {
        return _codec.Decode(*content);
    }
    catch (const SaveFileError& error)
    {
        // The reason is passed on unchanged, so a caller can still tell the kinds of failure
        // apart; only the path is put in front of the message.
        throw ErrorAbout(_path, error.GetReason(), error.what());
    }
}

void SaveFile::Write(std::string_view documentText) const
{
    if (documentText.empty())
        throw std::invalid_argument(fmt::format("an empty save document is never written to '{}'", _path.string()));
    _writer.Write(_path, _codec.Encode(documentText));
}

std::optional<std::filesystem::path> SaveFile::KeepUnreadable(std::chrono::system_clock::time_point now) const
{
    return KeepCopy("unreadable", now);
}

void SaveFile::WriteContent(std::string_view content) const { _writer.Write(_path, content); }

std::optional<std::filesystem::path> SaveFile::KeepCopy(std::string_view tag,
                                                        std::chrono::system_clock::time_point now) const
{
    const std::optional<std::string> content = ReadContent();
    if (!content)
        return std::nullopt;
    const std::string name = _path.filename().string() + "." + std::string(tag) + "-" + UtcStamp(now);
    std::filesystem::path kept = _path.parent_path() / name;
    // Numbering starts at 2 because the plain name counts as the first: when
    // "pet.store.replaced-20260101-120300" is taken, the same name with "-2" is tried, then "-3",
    // until one is free.
    for (int copy = 2; std::filesystem::exists(kept); ++copy)
        kept = _path.parent_path() / (name + "-" + std::to_string(copy));
    _writer.Write(kept, *content);
    return kept;
}
} // namespace Core::Level
