/*
 * Reads the designers' clip list into a fixed array and checks that the named files can be played.
 * Load parses the text and hands it to FromJson, which accepts only a complete and exact set of
 * keys; CheckFiles then looks at the audio files themselves. Loading stops at the first problem
 * with a Data::DataError, while the file check goes on and gathers one text per faulty clip.
 */
#include "Common/AudioClipsStorage.h"

#include "Data/DataError.h"
#include "Engine/JsonReadError.h"
#include "Engine/JsonReader.h"
#include "Utils/WavFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Common
{
namespace
{
// Every loading error is built here, so all share one form: the file, then the place in the JSON
// if there is one, then the problem. An empty place leaves out the "at" part.
[[noreturn]] void Fail(std::string_view file, std::string_view where, std::string_view what)
{
    throw Data::DataError(where.empty() ? fmt::format("{}: {}", file, what)
                                        : fmt::format("{}: at {}: {}", file, where, what));
}

// Going through json_pointer escapes the special characters of a key: "a/b" becomes "/a~1b", so it
// cannot be mistaken for two levels.
std::string KeyPath(const std::string& key) { return (nlohmann::json::json_pointer() / key).to_string(); }

// Empty when the clip's file will play, else what is wrong with it (naming the file).
std::string ClipFileProblem(const std::filesystem::path& folder, const std::string& clip)
{
    // The extension is appended to the name rather than replacing one, so a clip "hit.1" is looked
    // for as "hit.1.wav".
    const std::filesystem::path wav = folder / (clip + ".wav");
    const std::filesystem::path ogg = folder / (clip + ".ogg");
    const bool isWav = std::filesystem::is_regular_file(wav);
    if (!isWav && !std::filesystem::is_regular_file(ogg))
        return fmt::format("no clip file {} (nor {}.ogg)", wav.string(), clip);
    // The WAV file wins when both exist, and the Ogg file is then not examined at all.
    const std::filesystem::path& path = isWav ? wav : ogg;
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    if (!stream)
        return fmt::format("{}: cannot be read", path.string());
    // For Ogg only the four-byte signature is compared; the rest of the stream is not decoded. An
    // empty file fails this test.
    if (!isWav)
        return bytes.str().starts_with("OggS") ? "" : fmt::format("{}: not an Ogg file", path.string());
    // Inspect is called only for the exception it throws on a bad file, whose message becomes the
    // returned text.
    try
    {
        Utils::WavFile::Inspect(bytes.str());
    }
    catch (const std::invalid_argument& error)
    {
        return fmt::format("{}: {}", path.string(), error.what());
    }
    return "";
}
// Turns a syntax error into the Data::DataError that callers such as Check catch, keeping the JSON
// path at which reading failed.
nlohmann::json ParseClips(const std::string& text, const std::string& file)
{
    try
    {
        return Engine::JsonReader::Parse(text, Engine::JsonReader::DesignerData());
    }
    catch (const Engine::JsonReadError& error)
    {
        Fail(file, error.JsonPath(), fmt::format("not JSON: {}", error.Message()));
    }
}
} // namespace

AudioClipsStorage AudioClipsStorage::FromJson(const nlohmann::json& json, std::string_view file)
{
    if (!json.is_object())
        Fail(
            file, "",
            fmt::format("expected an object of the clips {}, found {}", fmt::join(CLIP_NAMES, ", "), json.type_name()));
    // Unknown keys are looked for before missing ones, so a misspelt "Colect" is reported under
    // that spelling instead of as a missing "Collect".
    for (const auto& [key, value] : json.items())
        if (std::find(CLIP_NAMES.begin(), CLIP_NAMES.end(), key) == CLIP_NAMES.end())
            Fail(file, KeyPath(key), fmt::format("unknown key (the clips are {})", fmt::join(CLIP_NAMES, ", ")));

    AudioClipsStorage storage;
    // The position in CLIP_NAMES is also the index in _clips that the accessors use: "Ambient" is
    // 0 and "TakeOrder" is 6. Reordering the names means changing the accessors with them.
    for (std::size_t i = 0; i < CLIP_NAMES.size(); ++i)
    {
        const std::string key(CLIP_NAMES[i]);
        if (!json.contains(key))
            Fail(file, KeyPath(key), "missing: every sound needs a clip");
        const nlohmann::json& value = json.at(key);
        // The type is tested first because get_ref throws nlohmann's own exception on a value that
        // is not a string.
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            Fail(file, KeyPath(key),
                 fmt::format("expected a clip name (a non-empty string), found {}",
                             value.is_string() ? "an empty string" : value.type_name()));
        storage._clips[i] = value.get<std::string>();
    }
    return storage;
}

AudioClipsStorage AudioClipsStorage::Load(const std::filesystem::path& assetsFolder)
{
    const std::filesystem::path path = assetsFolder / FILE;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        Fail(path.string(), "", "cannot be opened");
    std::ostringstream text;
    text << stream.rdbuf();
    return FromJson(ParseClips(text.str(), path.string()), path.string());
}

std::vector<std::string> AudioClipsStorage::CheckFiles(const std::filesystem::path& assetsFolder) const
{
    const std::filesystem::path file = assetsFolder / FILE;
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < CLIP_NAMES.size(); ++i)
    {
        // The clips stand beside FILE, so its parent is the audio folder: "click" is sought as
        // audio/click.wav, then audio/click.ogg, under the assets folder.
        const std::string problem = ClipFileProblem(file.parent_path(), _clips[i]);
        if (!problem.empty())
            errors.push_back(fmt::format("{}: at {}: {}", file.string(), KeyPath(std::string(CLIP_NAMES[i])), problem));
    }
    return errors;
}

std::vector<std::string> AudioClipsStorage::Check(const std::filesystem::path& assetsFolder)
{
    try
    {
        return Load(assetsFolder).CheckFiles(assetsFolder);
    }
    catch (const Data::DataError& error)
    {
        return {error.what()};
    }
}
} // namespace Common
