#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Common
{
// The clips of the game's music and sounds, as designers set them: for each of the seven, the name of the clip that the
// audio sources play (the sound backend finds its file in the assets' audio folder).
class AudioClipsStorage
{
public:
    // The designer file, relative to the assets folder.
    static constexpr std::string_view FILE = "audio/clips.json";
    // The keys of that file, one per clip.
    static constexpr std::array<std::string_view, 7> CLIP_NAMES = {
        "Ambient", "ButtonClick", "Open", "Collect", "PerfectProduce", "InstantProduce", "TakeOrder"};

    // No clips at all (every name empty): sounds given one play nothing.
    AudioClipsStorage() = default;

    // An object with exactly the seven keys, each a non-empty clip name. Throws Data::DataError naming the file, the
    // key and what was expected.
    static AudioClipsStorage FromJson(const nlohmann::json& json, std::string_view file);
    // Reads FILE from the assets folder (comments allowed); a missing or broken file is a Data::DataError naming it.
    static AudioClipsStorage Load(const std::filesystem::path& assetsFolder);

    // Why sounds would stay silent for want of their files: each clip's file in the assets' audio folder (Name.wav,
    // else Name.ogg, as the sound backend looks for it) must exist and be a PCM WAV file (or an Ogg stream). One text
    // per clip at fault, naming FILE, the key and the clip's file; empty when every sound will play.
    std::vector<std::string> CheckFiles(const std::filesystem::path& assetsFolder) const;
    // Load and CheckFiles together, for checking the data: a FILE that does not load is the one error.
    static std::vector<std::string> Check(const std::filesystem::path& assetsFolder);

    const std::string& Ambient() const { return _clips[0]; }
    const std::string& ButtonClick() const { return _clips[1]; }
    const std::string& Open() const { return _clips[2]; }
    const std::string& Collect() const { return _clips[3]; }
    const std::string& PerfectProduce() const { return _clips[4]; }
    const std::string& InstantProduce() const { return _clips[5]; }
    const std::string& TakeOrder() const { return _clips[6]; }

private:
    std::array<std::string, CLIP_NAMES.size()> _clips;
};
} // namespace Common
