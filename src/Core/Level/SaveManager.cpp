#include "Core/Level/SaveManager.h"

#include "Common/SafeFileWriter.h"
#include "Core/Level/IStartBonus.h"
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFileError.h"
#include "Data/SaveDataError.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
#include "Engine/DateTime.h"
#include "Engine/IWallClock.h"
#include "Engine/Log.h"
#include "Engine/PlayerPrefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Core::Level
{
namespace
{
using Json = nlohmann::ordered_json;

void LogFault(std::string_view what, const std::exception& error)
{
    Engine::Log::Write(Engine::LogType::Exception, fmt::format("{}: {}", what, error.what()));
}

// One line however many there are: a file of a later version may hold many.
void LogSkipped(const std::vector<std::string>& skipped)
{
    constexpr std::size_t SHOWN = 8;
    std::string names;
    for (std::size_t i = 0; i < skipped.size() && i < SHOWN; ++i)
        names += (i == 0 ? "" : ", ") + skipped[i];
    if (skipped.size() > SHOWN)
        names += fmt::format(" and {} more", skipped.size() - SHOWN);
    Engine::Log::Warning(fmt::format("the save's records this game does not use are skipped: {}", names));
}

// Without the trailing separator, so that "/a/b/" and "/a/b" compare equal.
std::filesystem::path Normal(const std::filesystem::path& path)
{
    std::filesystem::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

// Whether `ancestor` is `path` or a folder above it.
bool Contains(const std::filesystem::path& ancestor, const std::filesystem::path& path)
{
    return std::mismatch(ancestor.begin(), ancestor.end(), path.begin(), path.end()).first == ancestor.end();
}

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
        return account->pw_dir;
    return {};
}
} // namespace

SaveManager::SaveManager(const Data::SaveDataRegistry& records, Common::IFileSystem* fileSystem)
    : _records(&records), _fileSystem(fileSystem)
{
}

SaveManager::~SaveManager()
{
    // The level that owned this manager is gone; a level change with none running must not reach into it.
    if (_instance == this)
        _instance = nullptr;
}

void SaveManager::Inject(Engine::Container& container)
{
    _savables = container.ResolveAll<Data::ISavable>();
    _startBonus = container.TryResolve<IStartBonus>();
    _application = &container.Resolve<Engine::Application>();
    _prefs = &container.Resolve<Engine::PlayerPrefs>();
    _clock = &container.Resolve<Engine::IWallClock>();
    const Common::SafeFileWriter writer =
        _fileSystem != nullptr ? Common::SafeFileWriter(*_fileSystem) : Common::SafeFileWriter();
    _file.emplace(SaveFilePath(), SaveFileCodec(), writer);
    _backups.emplace(SaveFilePath(), SaveFileCodec(), writer);
}

std::filesystem::path SaveManager::SaveFilePath() const { return _application->DataFile(SAVE_NAME); }

void SaveManager::Initialize()
{
    _instance = this;
    _restoredShop = false;
    // A save that is there but cannot be used: the newest backup that can be takes its place.
    const bool restored = ReadLocalSave() || (_keepAside && RestoreNewestBackup());
    _restoredASave = restored;
    // A file that holds the player's records but none of a shop's was cleared for a level change and never written
    // since: the game stopped during the swap, and the flag that says so went with the process. Without the bonus
    // that shop would start with nothing to buy its first machine with.
    const bool clearedForThisLevel = _needGrantStartBonus || (restored && !_restoredShop && HasShopRecords());
    if (!restored || clearedForThisLevel)
        GrantStartBonus();
    // The new shop goes to storage at once, so that the cleared file never stands for it.
    if (clearedForThisLevel)
        SaveGame();
}

bool SaveManager::HasShopRecords() const
{
    return std::ranges::any_of(_savables, [](const Data::ISavable* savable) { return savable->IsClearable(); });
}

void SaveManager::GrantStartBonus()
{
    if (_startBonus != nullptr)
        _startBonus->GrantStartBonus();
    _needGrantStartBonus = false;
}

void SaveManager::SaveGame()
{
    if (_retired)
        return;
    WriteLocalSave(Serialize());
}

std::string SaveManager::Serialize() const
{
    return Document(std::vector<const Data::ISavable*>(_savables.begin(), _savables.end()));
}

std::string SaveManager::Document(const std::vector<const Data::ISavable*>& savables) const
{
    Json data = Json::object();
    for (const Data::ISavable* savable : savables)
    {
        const std::string key(savable->SaveKey());
        const std::unique_ptr<Data::ISaveData> record = savable->Serialize();
        if (record == nullptr || record->TypeName().empty())
            throw std::logic_error(fmt::format("the savable '{}' gave {}", key,
                                               record == nullptr ? "no record" : "a record without a type name"));
        Json object = Json::object();
        object[std::string(SaveDocument::TYPE)] = record->TypeName();
        record->WriteJson(object);
        // A second savable of the same class replaces the first one's record, in the first one's place.
        data[key] = std::move(object);
    }
    return SaveDocument::Write(_clock->Now(), data);
}

void SaveManager::Deserialize(std::string_view jsonText)
{
    const Json document = SaveDocument::Parse(jsonText);
    const Json& data = document[std::string(SaveDocument::DATA)];

    // Every record is read and checked by its savables before any is applied, so a save refused for one record
    // changes nothing of the fresh game.
    struct Restore
    {
        std::vector<Data::ISavable*> Owners;
        std::unique_ptr<Data::ISaveData> Record;
    };
    std::vector<Restore> restores;
    std::vector<std::string> skipped;
    for (auto it = data.begin(); it != data.end(); ++it)
    {
        // The place is only spelt out when something is wrong there.
        const auto where = [&]
        { return (Json::json_pointer() / std::string(SaveDocument::DATA) / it.key()).to_string(); };
        const auto refuse = [&](const std::string& why)
        { throw SaveFileError(SaveFileError::Reason::BadDocument, "the save document is wrong: " + why); };
        Restore restore;
        for (Data::ISavable* savable : _savables)
            if (savable->SaveKey() == it.key())
                restore.Owners.push_back(savable);
        // A record nothing here owns, or of a class this build does not know (a later version's), is skipped.
        const auto& type = it.value().begin()->get_ref<const std::string&>();
        if (restore.Owners.empty() || !_records->Contains(type))
        {
            skipped.push_back(
                fmt::format("'{}' ({})", it.key(), restore.Owners.empty() ? "no owner" : "class " + type));
            continue;
        }
        try
        {
            restore.Record = _records->Read(it.value());
        }
        catch (const Data::SaveDataError& error)
        {
            refuse(error.Within(where()).what());
        }
        for (const Data::ISavable* owner : restore.Owners)
            if (std::string fault = owner->CheckRecord(restore.Record.get()); !fault.empty())
                refuse(fmt::format("in the record '{}' at {}: {}", type, where(), fault));
        restores.push_back(std::move(restore));
    }
    if (!skipped.empty())
        LogSkipped(skipped);

    for (const Restore& restore : restores)
        for (Data::ISavable* owner : restore.Owners)
        {
            try
            {
                owner->Deserialize(restore.Record.get());
                _restoredShop = _restoredShop || owner->IsClearable();
            }
            catch (const std::exception& error)
            {
                throw std::runtime_error(fmt::format("restoring '{}' failed: {}", owner->SaveKey(), error.what()));
            }
        }
}

void SaveManager::WriteLocalSave(std::string_view jsonText)
{
    if (jsonText.empty())
        return;
    try
    {
        std::string error;
        if (!_application->EnsureDataFolder(&error))
            throw std::runtime_error(error);
        if (_keepAside)
        {
            // Copied before the first write over it, so a save this build could not use is never lost; when the
            // copy fails nothing is written over the file either, and the next save tries again.
            if (const auto kept = _file->KeepUnreadable(std::chrono::system_clock::now()))
                Engine::Log::Warning(fmt::format("the save that could not be read is kept as '{}'", kept->string()));
            _keepAside = false;
        }
        RotateBackupsIfDue();
        _file->Write(jsonText);
        _goodOnDisk = true;
        if (!_prefs->Save())
            throw std::runtime_error("the stored preferences (the level played, the switches) could not be written");
        _lastWriteError.reset();
    }
    catch (const std::exception& error)
    {
        LogFault("the game could not be saved", error);
        _lastWriteError = error.what();
        _goodOnDisk = false;
        const auto* system = dynamic_cast<const std::system_error*>(&error);
        _notice = "The game could not be saved:\n" + (system != nullptr ? system->code().message() : "see the log") +
                  ". It will try again.";
    }
}

std::optional<std::string> SaveManager::ReadFromFile()
{
    try
    {
        return _file->Read();
    }
    catch (const std::exception& error)
    {
        LogFault("the save could not be read", error);
    }
    // Whatever it holds, even a document of length zero, may be all that is left of a player's game: only a file of
    // no bytes at all holds nothing to keep.
    std::error_code error;
    _keepAside = std::filesystem::file_size(SaveFilePath(), error) > 0 || error;
    return std::nullopt;
}

bool SaveManager::ReadLocalSave()
{
    const std::optional<std::string> text = ReadFromFile();
    if (!text)
        return false;
    try
    {
        Deserialize(*text);
        _goodOnDisk = true;
        return true;
    }
    catch (const std::exception& error)
    {
        LogFault("the save could not be restored", error);
        _keepAside = true;
        return false;
    }
}

void SaveManager::ClearSaveOnStartNewLevel()
{
    if (_instance == nullptr)
    {
        Engine::Log::Error("no level is running, so there is no save to write and clear for the next one");
        return;
    }
    _instance->SaveGame();
    _instance->ClearSave();
}

void SaveManager::ClearSave()
{
    _needGrantStartBonus = true;
    // Whatever happens below, the next level starts from this file: during the swap the old level must not pause or
    // quit its full state back over it.
    _retired = true;
    const std::optional<std::string> text = ReadFromFile();
    if (!text)
        return;
    Json document;
    try
    {
        document = SaveDocument::Parse(*text);
    }
    catch (const SaveFileError& error)
    {
        LogFault("the save could not be cleared for the next level", error);
        _keepAside = true;
        return;
    }

    const Json& data = document[std::string(SaveDocument::DATA)];
    // The whole shop just written is the backup a player would want back.
    _rotateNext = true;
    std::vector<const Data::ISavable*> kept;
    for (auto it = data.begin(); it != data.end(); ++it)
        for (const Data::ISavable* savable : _savables)
            if (savable->SaveKey() == it.key() && !savable->IsClearable())
                kept.push_back(savable);
    WriteLocalSave(Document(kept));
}

std::optional<std::string> SaveManager::TakeNotice() { return std::exchange(_notice, std::nullopt); }

void SaveManager::RotateBackupsIfDue()
{
    const bool levelChanged = std::exchange(_rotateNext, false);
    if (!_goodOnDisk)
        return;
    const std::int64_t now = _clock->Now();
    if (!_newestBackupKnown)
    {
        _newestBackupKnown = true;
        try
        {
            if (const auto text = _backups->FileOf(1).Read())
                _newestBackup = SaveDocument::TimeOf(SaveDocument::Parse(*text));
        }
        catch (const std::exception&)
        {
            // A backup that cannot be read is due to be replaced.
        }
    }
    // A clock set back counts as due too.
    if (!levelChanged && _newestBackup && now >= *_newestBackup &&
        now - *_newestBackup < SaveBackups::MIN_INTERVAL_TICKS)
        return;
    try
    {
        if (const auto content = _file->ReadContent())
        {
            _backups->Rotate(*content);
            _newestBackup = now;
        }
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(fmt::format("the save could not be backed up: {}", error.what()));
    }
}

bool SaveManager::RestoreNewestBackup()
{
    for (int number = 1; number <= SaveBackups::COUNT; ++number)
    {
        const SaveFile backup = _backups->FileOf(number);
        try
        {
            const std::optional<std::string> text = backup.Read();
            if (!text)
                continue;
            Deserialize(*text);
            const std::string when = SaveDocument::TimeText(SaveDocument::Parse(*text));
            Engine::Log::Warning(
                fmt::format("the save could not be read, so backup {} ('{}', saved {}) is restored in its place",
                            number, backup.Path().string(), when));
            _notice = fmt::format("Your save could not be read.\nThe backup saved {} is restored.", when);
            return true;
        }
        catch (const std::exception& error)
        {
            LogFault(fmt::format("backup {} could not be restored either", number), error);
        }
    }
    return false;
}

bool SaveManager::IsSafeToDelete(const std::filesystem::path& folder, const std::filesystem::path& home)
{
    if (folder.empty() || !folder.is_absolute())
        return false;
    const std::filesystem::path normal = Normal(folder);
    if (normal == normal.root_path())
        return false;
    return home.empty() || !Contains(normal, Normal(home));
}

bool SaveManager::DeleteSave(const Engine::Application& application, Engine::PlayerPrefs& prefs)
{
    prefs.DeleteAll();
    const std::filesystem::path& folder = application.PersistentDataPath();
    const std::filesystem::path home = HomeFolder();
    // The folder as named and as its links resolve: neither may be the root, the home folder or above it.
    std::error_code folderError;
    std::error_code homeError;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, folderError);
    const std::filesystem::path resolvedHome = home.empty() ? home : std::filesystem::weakly_canonical(home, homeError);
    if (folderError || homeError || !IsSafeToDelete(folder, home) || !IsSafeToDelete(resolved, resolvedHome))
    {
        Engine::Log::Error(
            fmt::format("the data folder '{}' is not deleted: it is not safe to remove whole", folder.string()));
        return false;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
    {
        Engine::Log::Error(
            fmt::format("the data folder '{}' could not be deleted: {}", folder.string(), error.message()));
        return false;
    }
    return true;
}
} // namespace Core::Level
