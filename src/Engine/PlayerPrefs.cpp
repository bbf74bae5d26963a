/*
 * Loads a flat JSON object into a map at construction, answers reads and changes from that map,
 * and writes it back in Save. The _dirty flag joins the two halves: setters and deletions raise
 * it, Load and a successful Save clear it, and Save leaves the disk alone while it is down.
 * Loading is all or nothing, since one unusable entry sends the whole file to SetAside. Saving
 * goes through WriteDurably and a rename, in that order, so the real name never points at
 * half-written text.
 */
#include "Engine/PlayerPrefs.h"

#include "Engine/Application.h"
#include "Engine/JsonReadError.h"
#include "Engine/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace Engine
{
namespace
{
// Appends to the file name itself, where operator/ would add a path component: "prefs.json" with
// ".tmp" becomes "prefs.json.tmp" in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Writes the whole text and forces it to the disk before the rename makes it the real file.
bool WriteDurably(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    // O_TRUNC empties a temporary file left behind by an interrupted save, so none of its old
    // bytes can trail the new text.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        // One write may take only part of the text; data and left then move on by the n bytes
        // taken, and the loop sends the rest.
        const ssize_t n = ::write(fd, data, left);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // The message is taken before close, which may change errno.
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Write errors can surface as late as fsync or close, so the file counts as written only when
    // both succeed.
    if (::fsync(fd) != 0 || ::close(fd) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file, ErrorReporter reportError)
    : _file(std::move(file)), _reportError(std::move(reportError))
{
    Load();
}

PlayerPrefs::PlayerPrefs(const Application& application, ErrorReporter reportError)
    : PlayerPrefs(application.DataFile(FILE_NAME), std::move(reportError))
{
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) const
{
    const auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    // get_if gives null when the key holds a text, so a mismatch costs no exception, although
    // HasKey still answers true for that key.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value)
{
    // Replaces a value of either kind under this key. The next line marks a change even when the
    // value is the same as before.
    _values[key] = value;
    _dirty = true;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, std::string value)
{
    _values[key] = std::move(value);
    _dirty = true;
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    // Deleting a key that is not there changes nothing, so it does not cause a write at the next
    // Save.
    if (_values.erase(key) > 0)
        _dirty = true;
}

void PlayerPrefs::DeleteAll()
{
    _values.clear();
    _dirty = true;
}

void PlayerPrefs::Report(const std::string& message) const
{
    if (_reportError)
        _reportError(message);
    else
        std::cerr << message << '\n';
}

// Called by Load when the file exists but cannot be used. Renaming it keeps its contents for
// inspection and frees the name for the next Save. The flag _dirty stays false, so nothing is
// written until a value changes.
void PlayerPrefs::SetAside(const std::string& problem)
{
    // Load may already have stored the entries before the bad one; they are dropped so that no
    // partial set remains.
    _values.clear();
    const std::filesystem::path bad = WithSuffix(_file, ".bad");
    std::error_code ec;
    std::filesystem::rename(_file, bad, ec);
    if (ec)
        Report("PlayerPrefs: " + _file.string() + ": " + problem + "; could not move it to " + bad.string() + " (" +
               ec.message() + "); starting with empty preferences");
    else
        Report("PlayerPrefs: " + _file.string() + ": " + problem + "; moved it to " + bad.string() +
               " and starting with empty preferences");
}

void PlayerPrefs::Load()
{
    _values.clear();
    _dirty = false;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec))
    {
        // A missing file leaves ec clear and is silent; ec is set when the check itself failed,
        // for example on a folder without access.
        if (ec)
            Report("PlayerPrefs: " + _file.string() + ": cannot be checked (" + ec.message() +
                   "); starting with empty preferences");
        return;
    }

    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    if (!in)
    {
        SetAside("cannot be read");
        return;
    }

    nlohmann::json document;
    try
    {
        // Preferences are flat: one object of keys.
        document = JsonReader::Parse(text.str(), JsonReader::Options{2, false});
    }
    catch (const JsonReadError& e)
    {
        SetAside(std::string("is not valid JSON (") + e.what() + ")");
        return;
    }
    if (!document.is_object())
    {
        SetAside(std::string("expected a JSON object of keys, found ") + document.type_name());
        return;
    }
    for (const auto& [key, value] : document.items())
    {
        // True for signed and unsigned JSON integers, but not for 3.0, which is a floating-point
        // number and ends in the error branch below.
        if (value.is_number_integer())
        {
            const auto number = value.get<std::int64_t>();
            // Unsigned values are compared as unsigned, because a huge one wraps when read as
            // int64: 18446744073709551615 would become -1 and seem to fit. With this test
            // 2147483647 is accepted and 2147483648 is refused.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : number >= std::numeric_limits<std::int32_t>::min() &&
                          number <= std::numeric_limits<std::int32_t>::max();
            if (!fits)
            {
                SetAside("at key \"" + key + "\": the integer " + value.dump() + " is outside the 32-bit range");
                return;
            }
            _values.emplace(key, static_cast<std::int32_t>(number));
        }
        else if (value.is_string())
        {
            _values.emplace(key, value.get<std::string>());
        }
        else
        {
            SetAside("at key \"" + key + "\": expected an integer or a text, found " + value.type_name());
            return;
        }
    }
}

bool PlayerPrefs::Save()
{
    if (!_dirty)
        return true;
    // Starting from an explicit object makes an empty map save as {}, which Load accepts; a
    // default document would be null, which it rejects.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values)
    {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            document[key] = *number;
        else
            document[key] = std::get<std::string>(value);
    }
    const std::string text = document.dump(2) + "\n";

    std::error_code ec;
    if (_file.has_parent_path())
        std::filesystem::create_directories(_file.parent_path(), ec);
    // Still clear when the path has no parent or the folder already exists, so only a real failure
    // stops here.
    if (ec)
    {
        Report("PlayerPrefs: cannot create the folder of " + _file.string() + " (" + ec.message() + ")");
        return false;
    }
    const std::filesystem::path temporary = WithSuffix(_file, ".tmp");
    std::string error;
    if (!WriteDurably(temporary, text, error))
    {
        std::filesystem::remove(temporary, ec);
        Report("PlayerPrefs: cannot write " + temporary.string() + " (" + error + ")");
        return false;
    }
    // The temporary file lies beside the real one, so the rename stays within one folder and
    // replaces the old file in a single step.
    std::filesystem::rename(temporary, _file, ec);
    if (ec)
    {
        // Reported before the clean-up, because remove overwrites ec.
        Report("PlayerPrefs: cannot replace " + _file.string() + " (" + ec.message() + ")");
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // Cleared only here, so each failed return above leaves the changes pending for another Save.
    _dirty = false;
    return true;
}
} // namespace Engine
