#pragma once

#include "Common/SafeFileWriter.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveFileCodec.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Core::Level
{
// The previous good saves beside the save file, "pet.store.backup-1" (the newest) to "-3", each a save file as the
// game wrote it. Only the save manager adds one, and only a save it read or wrote whole; a player puts one back with
// petshop-save restore, and the game does when the save itself cannot be read.
class SaveBackups
{
public:
    static constexpr int COUNT = 3;
    // Backups are made at most this often (in wall-clock ticks), besides at every level change.
    static constexpr std::int64_t MIN_INTERVAL_TICKS = 10LL * 60 * 10'000'000;

    explicit SaveBackups(std::filesystem::path save, SaveFileCodec codec = SaveFileCodec(),
                         Common::SafeFileWriter writer = Common::SafeFileWriter());

    // Backup 1 to COUNT.
    std::filesystem::path PathOf(int number) const;
    SaveFile FileOf(int number) const;

    // Moves every backup one place on (the oldest drops out) and makes content, the bytes of a good save file,
    // backup 1, written as safely as the save. A failure at any step leaves each file whole: at worst one backup is
    // missing, never the save. Throws std::system_error.
    void Rotate(std::string_view content) const;

    // Puts backup `number` back as the save file; the save there is kept first as "pet.store.replaced-<UTC stamp>"
    // (returned). Throws SaveFileError when the backup is missing or cannot be read back, std::system_error when a
    // file cannot be written.
    std::optional<std::filesystem::path> Restore(int number, std::chrono::system_clock::time_point now) const;

private:
    std::filesystem::path _save;
    SaveFileCodec _codec;
    Common::SafeFileWriter _writer;
};
} // namespace Core::Level
