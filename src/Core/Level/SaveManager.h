#pragma once

#include "Core/Level/ISaveGame.h"
#include "Core/Level/ISaveNotices.h"
#include "Core/Level/SaveBackups.h"
#include "Core/Level/SaveFile.h"
#include "Core/Level/SaveFileCodec.h"
#include "Data/ISavable.h"
#include "Data/SaveDataRegistry.h"
#include "Engine/IInitializable.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common
{
class IFileSystem;
}

namespace Engine
{
class Application;
class Container;
class IWallClock;
class PlayerPrefs;
} // namespace Engine

namespace Core::Level
{
class IStartBonus;

// Owns the save file of the level: restores every savable of the level container from it when the level starts,
// writes them all when the game pauses or quits, and thins the file down to the player's own records when the player
// moves to the next level. A file that cannot be read or restored is kept aside before anything is written over it.
class SaveManager final : public Engine::IInitializable, public ISaveGame, public ISaveNotices
{
public:
    static constexpr std::string_view SAVE_NAME = "pet.store";
    // The build's passphrase, from the codec.
    static inline const std::string_view& KEK = SaveFileCodec::KEK;

    // Records are read back through `records`; writes go to `fileSystem` (the machine's when null).
    explicit SaveManager(const Data::SaveDataRegistry& records = Data::SaveDataRegistry::Shared(),
                         Common::IFileSystem* fileSystem = nullptr);
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;
    ~SaveManager() override;

    // Takes every ISavable of the container in binding order, the application (data folder), the stored preferences
    // and the wall clock; the start bonus when the container has one.
    void Inject(Engine::Container& container);

    // Becomes the current manager, restores the save and grants the start bonus when there was no usable save or the
    // player has just moved to this level (also when the game stopped during that move: the file then holds no
    // record of a shop); after a move the new shop is written at once.
    void Initialize() override;

    // Writes the whole state; the pause and quit hooks call this. Nothing once the file has been cleared for the next
    // level: this level is on its way out, and its state must not come back over the cleared file.
    void SaveGame() override;
    // The file has been cleared for the next level and this manager writes no more.
    bool IsRetired() const { return _retired; }
    // Whether the last Initialize found a save (or a backup) to restore from.
    bool RestoredASave() const { return _restoredASave; }
    // The document of every savable's record, keyed by SaveKey in registry order. A savable's exception propagates.
    std::string Serialize() const;
    // Reads a document (an unknown record class fails it before anything is applied) and hands each record, in file
    // order, to the savables of its key; keys no savable owns are skipped. Throws on the first fault.
    void Deserialize(std::string_view jsonText);
    // Encodes and writes the file, then the stored preferences. An empty text writes nothing; failures are logged.
    void WriteLocalSave(std::string_view jsonText);
    // Why the last write failed; std::nullopt when it succeeded or none was tried. A program that quits after a
    // failed save says so and fails.
    const std::optional<std::string>& LastWriteError() const { return _lastWriteError; }
    std::optional<std::string> TakeNotice() override;
    // The file's document; std::nullopt when there is none or it cannot be read (logged).
    std::optional<std::string> ReadFromFile();
    // ReadFromFile, then Deserialize; true only when both succeeded. Faults are logged.
    bool ReadLocalSave();

    // Moving to the next level: writes the current manager's state, then ClearSave. Logged when no level runs.
    static void ClearSaveOnStartNewLevel();
    // Marks the next level for its start bonus and rewrites the file with only the records that are not clearable.
    void ClearSave();

    // Deletes the application's data folder with everything in it (saves, logs, preferences file) and erases the
    // stored preferences. Refuses (logged, false) a folder that is not safe to remove whole: see IsSafeToDelete.
    static bool DeleteSave(const Engine::Application& application, Engine::PlayerPrefs& prefs);
    // Whether removing a data folder whole cannot take anything else with it: an absolute path below the root that
    // is neither the home folder nor above it.
    static bool IsSafeToDelete(const std::filesystem::path& folder, const std::filesystem::path& home);

    std::filesystem::path SaveFilePath() const;
    // The manager of the current level, or null.
    static SaveManager* Instance() { return _instance; }
    // Set when the file was cleared for a new level, until that level grants its start bonus.
    static bool NeedGrantStartBonus() { return _needGrantStartBonus; }

private:
    // The document of these savables' records, in this order.
    std::string Document(const std::vector<const Data::ISavable*>& savables) const;
    void GrantStartBonus();
    // Makes the save on storage backup 1 when it is good and a backup is due (a level change, or MIN_INTERVAL_TICKS
    // since the newest one); a failure is logged and the save goes on.
    void RotateBackupsIfDue();
    // The save could not be read: restores the newest backup that can be, and says so. True when one was.
    bool RestoreNewestBackup();
    // Some savable of the level belongs to the shop (is cleared when the player moves on).
    bool HasShopRecords() const;

    static inline SaveManager* _instance = nullptr;
    static inline bool _needGrantStartBonus = false;

    const Data::SaveDataRegistry* _records;
    Common::IFileSystem* _fileSystem;
    std::vector<Data::ISavable*> _savables;
    IStartBonus* _startBonus = nullptr;
    const Engine::Application* _application = nullptr;
    Engine::PlayerPrefs* _prefs = nullptr;
    const Engine::IWallClock* _clock = nullptr;
    std::optional<SaveFile> _file;
    std::optional<std::string> _lastWriteError;
    std::optional<SaveBackups> _backups;
    // The file on storage is one this manager read whole or wrote: the only kind that becomes a backup.
    bool _goodOnDisk = false;
    // The next write follows a level change, so the save before it is backed up whatever the interval.
    bool _rotateNext = false;
    // When the newest backup was made (wall-clock ticks); read from backup 1 the first time it is needed.
    std::optional<std::int64_t> _newestBackup;
    bool _newestBackupKnown = false;
    std::optional<std::string> _notice;
    // The file on storage could not be read or restored; it is copied aside before the first write over it.
    bool _keepAside = false;
    bool _retired = false;
    // The last restore handed a record to a savable of the shop.
    bool _restoredShop = false;
    bool _restoredASave = false;
};
} // namespace Core::Level
