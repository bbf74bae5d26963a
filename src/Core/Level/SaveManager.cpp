#include "Core/Level/SaveManager.h"

#include "Common/SafeFileWriter.h"
#include "Core/Level/IStartBonus.h"
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFileError.h"
#include "Data/SaveDataError.h"
#include "Engine/Application.h"
#include "Engine/Container.h"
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

namespace Core::Level
{
namespace
{
using Json = nlohmann::ordered_json;

void LogFault(std::string_view what, const std::exception& error)
{
    Engine::Log::Write(Engine::LogType::Exception, fmt::format("{}: {}", what, error.what()));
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
    _file.emplace(SaveFilePath(), SaveFileCodec(),
                  _fileSystem != nullptr ? Common::SafeFileWriter(*_fileSystem) : Common::SafeFileWriter());
}

std::filesystem::path SaveManager::SaveFilePath() const { return _application->DataFile(SAVE_NAME); }

void SaveManager::Initialize()
{
    _instance = this;
    _restoredShop = false;
    const bool restored = ReadLocalSave();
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

    // Every record is built before any is applied, so a document naming an unknown class changes nothing.
    std::vector<std::pair<std::string, std::unique_ptr<Data::ISaveData>>> records;
    records.reserve(data.size());
    for (auto it = data.begin(); it != data.end(); ++it)
    {
        try
        {
            records.emplace_back(it.key(), _records->Read(it.value()));
        }
        catch (const Data::SaveDataError& error)
        {
            const std::string where = (Json::json_pointer() / std::string(SaveDocument::DATA) / it.key()).to_string();
            throw SaveFileError(SaveFileError::Reason::BadDocument,
                                std::string("the save document is wrong: ") + error.Within(where).what());
        }
    }

    for (const auto& [key, record] : records)
    {
        for (Data::ISavable* savable : _savables)
        {
            if (savable->SaveKey() != key)
                continue;
            try
            {
                savable->Deserialize(record.get());
                _restoredShop = _restoredShop || savable->IsClearable();
            }
            catch (const std::exception& error)
            {
                throw std::runtime_error(fmt::format("restoring '{}' failed: {}", key, error.what()));
            }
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
        _file->Write(jsonText);
        _prefs->Save();
    }
    catch (const std::exception& error)
    {
        LogFault("the game could not be saved", error);
    }
}

std::optional<std::string> SaveManager::ReadFromFile()
{
    try
    {
        return _file->Read();
    }
    catch (const SaveFileError& error)
    {
        // A file whose document is empty holds nothing to keep.
        if (error.GetReason() == SaveFileError::Reason::EmptyDocument)
            return std::nullopt;
        LogFault("the save could not be read", error);
    }
    catch (const std::exception& error)
    {
        LogFault("the save could not be read", error);
    }
    _keepAside = true;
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
    std::vector<const Data::ISavable*> kept;
    for (auto it = data.begin(); it != data.end(); ++it)
        for (const Data::ISavable* savable : _savables)
            if (savable->SaveKey() == it.key() && !savable->IsClearable())
                kept.push_back(savable);
    WriteLocalSave(Document(kept));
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
