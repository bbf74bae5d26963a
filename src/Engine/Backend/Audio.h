#pragma once

#include "Engine/Backend/ISoundOutput.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine::Backend
{
// Sounds and music through SDL_mixer, by clip name: "Collect" is Collect.wav or Collect.ogg in the
// clip folder. With no sound device the game goes on silently; a missing or unreadable clip is
// reported once, naming its file, and stays silent.
// Pitch is made by resampling a copy of the clip (so a higher pitch is also shorter), cached per
// clip and pitch step of 1/100.
class Audio : public ISoundOutput
{
public:
    explicit Audio(std::string directory);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio() override;

    bool HasDevice() const { return _device; }

    // Loads a clip ahead of its first use; false when it is missing, unreadable or there is no device.
    bool Load(const std::string& name);
    // Plays a clip once, volume 0..1 scaled by the sound volume.
    void PlayOneShot(const std::string& name, float volume = 1.0f, float pitch = 1.0f) override;

    // Loops a clip as music until stopped or replaced.
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;

    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume) override;
    float SoundVolume() const { return _soundVolume; }
    float MusicVolume() const { return _musicVolume; }
    // Muting silences both without forgetting the volumes.
    void SetMuted(bool muted);
    bool Muted() const { return _muted; }

    // Interleaved 16-bit samples played back pitch times faster: linear interpolation between
    // frames, the channels kept apart.
    static std::vector<std::int16_t> ResampleForPitch(const std::vector<std::int16_t>& samples, int channels,
                                                      float pitch);

private:
    struct Clip
    {
        Mix_Chunk* Chunk = nullptr;
        std::vector<std::int16_t> Samples; // owned sound data of a resampled copy
    };

    // The clip's file, or empty (and the clip reported once) when neither file exists.
    std::string FindFile(const std::string& name);
    Mix_Chunk* Chunk(const std::string& name, float pitch);
    void ApplyMusicVolume();

    std::string _directory;
    bool _device = false;
    int _channels = 2;
    std::map<std::string, Clip> _clips;
    std::map<std::pair<std::string, int>, Clip> _pitched;
    std::set<std::string> _reported;
    std::set<std::string> _unreadableMusic;
    Mix_Music* _music = nullptr;
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    bool _muted = false;
};
} // namespace Engine::Backend
