#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine
{
class Application;

// Small values that outlive a run (switches, the current level): integers and texts by key,
// kept in memory and written to one JSON file by Save. Writing goes to a temporary file that then
// replaces the old one, so a crash mid-write leaves the previous file whole. A file that cannot be
// read is reported, moved aside as "<file>.bad" and the preferences start empty.
class PlayerPrefs
{
public:
    static constexpr std::string_view FILE_NAME = "prefs.json";

    // Receives every problem with the file as one line of text naming the file.
    using ErrorReporter = std::function<void(const std::string&)>;

    // Reads the file now; a file that does not exist yet is a fresh start, not an error.
    explicit PlayerPrefs(std::filesystem::path file, ErrorReporter reportError = {});
    // The file FILE_NAME in the application's data folder.
    explicit PlayerPrefs(const Application& application, ErrorReporter reportError = {});

    const std::filesystem::path& FilePath() const { return _file; }

    // A key holding the other kind of value reads as the default.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, std::int32_t value);
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetString(const std::string& key, std::string value);

    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the values when they changed since the last load or save; false (and a report) when
    // the file could not be written, in which case the values stay unsaved for the next try.
    bool Save();
    bool HasUnsavedChanges() const { return _dirty; }

private:
    using Value = std::variant<std::int32_t, std::string>;

    void Load();
    void Report(const std::string& message) const;
    void SetAside(const std::string& problem);

    std::filesystem::path _file;
    ErrorReporter _reportError;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};
} // namespace Engine
