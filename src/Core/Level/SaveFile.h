#pragma once

#include "Common/SafeFileWriter.h"
#include "Core/Level/SaveFileCodec.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Core::Level
{
// The save file on storage: read and decoded whole, written safely, and kept aside when it cannot be read.
class SaveFile
{
public:
    explicit SaveFile(std::filesystem::path path, SaveFileCodec codec = SaveFileCodec(),
                      Common::SafeFileWriter writer = Common::SafeFileWriter());

    const std::filesystem::path& Path() const { return _path; }

    // The document's text; std::nullopt when there is no file. Throws SaveFileError naming the file and what is wrong.
    std::optional<std::string> Read() const;

    // Encodes the document and replaces the file with it. An empty document is never written (std::invalid_argument);
    // a storage failure throws std::system_error and leaves the previous file as it was.
    void Write(std::string_view documentText) const;

    // Copies the file, as it is, to "<name>.unreadable-<UTC date>-<time>" in the same folder (with "-2", "-3"... when
    // that name is taken) and returns the copy's path; std::nullopt when there is no file. Throws SaveFileError
    // (Unreadable) when the file cannot be read from storage and std::system_error when the copy cannot be written.
    // The file itself stays until the next write replaces it, so there is always a save on storage.
    std::optional<std::filesystem::path> KeepUnreadable(std::chrono::system_clock::time_point now) const;
    // The same under another tag: "<name>.<tag>-<UTC date>-<time>".
    std::optional<std::filesystem::path> KeepCopy(std::string_view tag,
                                                  std::chrono::system_clock::time_point now) const;

    // The raw content; std::nullopt when there is no file. Throws SaveFileError (Unreadable).
    std::optional<std::string> ReadContent() const;
    // Replaces the file with raw content (a backup put back), as safely as Write.
    void WriteContent(std::string_view content) const;

private:
    std::filesystem::path _path;
    SaveFileCodec _codec;
    Common::SafeFileWriter _writer;
};
} // namespace Core::Level
