/*
 * Manages a numbered row of backup files in the save's own folder. PathOf fixes their names,
 * Rotate shifts the row and fills the first place, and Restore checks a backup before copying its
 * bytes over the save, leaving the backup where it is. Which backups exist is not remembered; the
 * disk is asked each time.
 */
#include "Core/Level/SaveBackups.h"

#include "Core/Level/SaveFileError.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

namespace Core::Level
{
SaveBackups::SaveBackups(std::filesystem::path save, SaveFileCodec codec, Common::SafeFileWriter writer)
    : _save(std::move(save)), _codec(codec), _writer(writer)
{
}

std::filesystem::path SaveBackups::PathOf(int number) const
{
    if (number < 1 || number > COUNT)
        throw std::out_of_range(fmt::format("there are backups 1 to {}, not {}", COUNT, number));
    return _save.parent_path() / fmt::format("{}.backup-{}", _save.filename().string(), number);
}

SaveFile SaveBackups::FileOf(int number) const { return SaveFile(PathOf(number), _codec, _writer); }

void SaveBackups::Rotate(std::string_view content) const
{
    // Runs from the older end down: with COUNT 3, backup 2 moves to 3, then 1 to 2. Going upwards
    // would overwrite 2 with 1 and then carry that same file on to 3.
    for (int number = COUNT - 1; number >= 1; --number)
    {
        std::error_code error;
        // A missing place is skipped, so a gap or a first run is no error.
        if (!std::filesystem::exists(PathOf(number), error))
            continue;
        // A rename replaces the older backup whole, or not at all.
        std::filesystem::rename(PathOf(number), PathOf(number + 1), error);
        if (error)
            throw std::system_error(error, fmt::format("moving '{}' on", PathOf(number).string()));
    }
    _writer.Write(PathOf(1), content);
}

std::optional<std::filesystem::path> SaveBackups::Restore(int number, std::chrono::system_clock::time_point now) const
{
    const SaveFile backup = FileOf(number);
    const std::optional<std::string> content = backup.ReadContent();
    if (!content)
        throw SaveFileError(SaveFileError::Reason::Unreadable,
                            fmt::format("'{}': there is no backup {}", backup.Path().string(), number));
    // Only a backup that reads back is put in the save's place.
    (void)backup.Read();
    const SaveFile save(_save, _codec, _writer);
    std::optional<std::filesystem::path> kept = save.KeepCopy("replaced", now);
    // The backup's raw bytes are written without decoding and encoding them again, so the save
    // ends up with the same content as the backup.
    save.WriteContent(*content);
    return kept;
}
} // namespace Core::Level
