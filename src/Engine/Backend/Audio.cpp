/*
 * Plays clips and looping music through SDL_mixer, finding each by name in one folder. The
 * constructor opens the device and sets _device near its end; without it, loading, playing and the
 * volume calls to the mixer are skipped. A one-shot goes through Chunk, which loads the clip on
 * first use and makes a resampled copy for other pitches; both stay cached until the destructor.
 * Names that failed are kept in sets, so that messages are not repeated and broken files are not
 * read again.
 */
#include "Engine/Backend/Audio.h"

#include "Engine/Backend/AlsaMessages.h"
#include "Engine/Backend/Log.h"
#include "Engine/Mathf.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>

namespace Engine::Backend
{
namespace
{
constexpr int FREQUENCY = 44100;
constexpr int CHANNELS = 2;
constexpr int MIXING_CHANNELS = 16;

int MixVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }
} // namespace

Audio::Audio(std::string directory) : _directory(std::move(directory))
{
    // What went wrong is said once below, in the game's own words.
    AlsaMessages::Silence();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Write(std::string("Audio: no sound device (") + SDL_GetError() + "); the game goes on silently");
        return;
    }
    // A fixed format, so every clip is 16-bit stereo and can be resampled for pitch.
    if (Mix_OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, CHANNELS, 1024, nullptr, 0) != 0)
    {
        Log::Write(std::string("Audio: no sound device (") + Mix_GetError() + "); the game goes on silently");
        // The destructor returns early without a device, so the subsystem is shut down here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(MIXING_CHANNELS);
    _device = true;
    _channels = CHANNELS;
}

Audio::~Audio()
{
    if (!_device)
        return;
    // Playback stops first so the mixer no longer reads the sounds freed below; they have to go
    // before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music != nullptr)
        Mix_FreeMusic(_music);
    // Chunks from Mix_QuickLoad_RAW do not own their samples: this frees only the chunk, and the
    // Samples vector releases the data later with the map.
    for (auto& [name, clip] : _pitched)
        Mix_FreeChunk(clip.Chunk);
    for (auto& [name, clip] : _clips)
        Mix_FreeChunk(clip.Chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL as a whole is shut down only when no other subsystem is still running.
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

std::string Audio::FindFile(const std::string& name)
{
    // With both files present the .wav wins.
    for (const char* extension : {".wav", ".ogg"})
    {
        const std::filesystem::path path = std::filesystem::path(_directory) / (name + extension);
        if (std::filesystem::is_regular_file(path))
            return path.string();
    }
    if (_reported.insert(name).second)
        Log::Write("Audio: no clip \"" + name + "\" in " + _directory + " (looked for " + name + ".wav and " + name +
                   ".ogg); it stays silent");
    return {};
}

bool Audio::Load(const std::string& name)
{
    if (_clips.contains(name))
        return true;
    // A clip that was missing or unreadable once is not looked for again every time it plays.
    if (_reported.contains(name))
        return false;
    const std::string file = FindFile(name);
    // The device is tested after the lookup, so a missing clip is reported on a machine without
    // sound too.
    if (file.empty() || !_device)
        return false;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr)
    {
        if (_reported.insert(name).second)
            Log::Write("Audio: cannot read clip " + file + " (" + Mix_GetError() + "); it stays silent");
        return false;
    }
    _clips[name].Chunk = chunk;
    return true;
}

Mix_Chunk* Audio::Chunk(const std::string& name, float pitch)
{
    if (!Load(name))
        return nullptr;
    Mix_Chunk* original = _clips[name].Chunk;
    // Pitch is rounded to hundredths: 1.254 gives step 125, and 1.004 gives 100, which plays the
    // original. Zero and negative pitches play the original too.
    const int step = static_cast<int>(std::lround(pitch * 100.0f));
    if (step == 100 || step <= 0)
        return original;
    const auto key = std::make_pair(name, step);
    if (auto it = _pitched.find(key); it != _pitched.end())
        return it->second.Chunk;

    const auto* data = reinterpret_cast<const std::int16_t*>(original->abuf);
    const std::vector<std::int16_t> samples(data, data + original->alen / sizeof(std::int16_t));
    // The chunk will point into Samples, so the vector must not change afterwards; map entries
    // keep their place when others are added.
    Clip& clip = _pitched[key];
    clip.Samples = ResampleForPitch(samples, _channels, static_cast<float>(step) / 100.0f);
    clip.Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.Samples.data()),
                                   static_cast<Uint32>(clip.Samples.size() * sizeof(std::int16_t)));
    return clip.Chunk;
}

void Audio::PlayOneShot(const std::string& name, float volume, float pitch)
{
    Mix_Chunk* chunk = Chunk(name, pitch);
    if (chunk == nullptr)
        return;
    // Takes the first free channel; with all 16 busy it returns -1 and the sound is dropped. The
    // volume is set on every start because a channel keeps the one from its last sound.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        Mix_Volume(channel, _muted ? 0 : MixVolume(volume * _soundVolume));
}

void Audio::PlayMusic(const std::string& name)
{
    // A broken file is not read again each time the music is switched back on.
    if (_unreadableMusic.contains(name))
        return;
    const std::string file = FindFile(name);
    if (file.empty() || !_device)
        return;
    // The running music is stopped only once a file for the new name is found, so a missing one
    // leaves it playing.
    StopMusic();
    _music = Mix_LoadMUS(file.c_str());
    if (_music == nullptr)
    {
        _unreadableMusic.insert(name);
        Log::Write("Audio: cannot read music " + file + " (" + Mix_GetError() + "); the music stays silent");
        return;
    }
    ApplyMusicVolume();
    Mix_PlayMusic(_music, -1);
}

void Audio::StopMusic()
{
    if (_music == nullptr)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(_music);
    _music = nullptr;
}

void Audio::SetSoundVolume(float volume) { _soundVolume = Mathf::Clamp01(volume); }

void Audio::SetMusicVolume(float volume)
{
    _musicVolume = Mathf::Clamp01(volume);
    ApplyMusicVolume();
}

void Audio::SetMuted(bool muted)
{
    _muted = muted;
    if (_device && muted)
        Mix_Volume(-1, 0);
    ApplyMusicVolume();
}

void Audio::ApplyMusicVolume()
{
    if (_device)
        Mix_VolumeMusic(_muted ? 0 : MixVolume(_musicVolume));
}

std::vector<std::int16_t> Audio::ResampleForPitch(const std::vector<std::int16_t>& samples, int channels, float pitch)
{
    const auto ch = static_cast<std::size_t>(channels);
    const std::size_t frames = ch == 0 ? 0 : samples.size() / ch;
    if (frames == 0 || !(pitch > 0.0f))
        return {};
    // Four frames at pitch 2 become two, read from frames 0 and 2. At pitch 0.5 they become eight;
    // the last reads position 3.5, where i and j are both 3, so the final frame is held.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
    std::vector<std::int16_t> out(outFrames * ch);
    for (std::size_t f = 0; f < outFrames; ++f)
    {
        const double source = static_cast<double>(f) * pitch;
        const auto i = std::min(static_cast<std::size_t>(source), frames - 1);
        const std::size_t j = std::min(i + 1, frames - 1);
        const double t = source - static_cast<double>(i);
        for (std::size_t c = 0; c < ch; ++c)
        {
            const double a = samples[i * ch + c];
            const double b = samples[j * ch + c];
            out[f * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}
} // namespace Engine::Backend
