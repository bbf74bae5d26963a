#pragma once

#include "Common/AudioSettings.h"
#include "Common/IButtonClickSound.h"
#include "Common/ICollectSound.h"
#include "Engine/IInitializable.h"

#include <string>
#include <string_view>

namespace Engine
{
class PlayerPrefs;
}

namespace Common
{
// Plays the looping music and the game's short sounds, and keeps the player's music and sound switches in the stored
// preferences (1 on, 0 off, absent on). Sounds play on while switched off, at volume 0.
class AudioManager final : public Engine::IInitializable, public IButtonClickSound, public ICollectSound
{
public:
    static constexpr std::string_view MUSIC_ACTIVE_ID = "MusicActive";
    static constexpr std::string_view SOUNDS_ACTIVE_ID = "SoundsActive";

    AudioManager(AudioSettings settings, Engine::PlayerPrefs& prefs);
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager() override;

    // Takes the switches from the preferences, starts the ambient loop and becomes Instance.
    void Initialize() override;
    // The current level's manager (null before one is initialised and after it is gone): buttons reach it here.
    static AudioManager* Instance() { return _instance; }

    // Setting a switch to its current value does nothing; a change is stored and heard at once.
    bool MusicActive() const { return _musicActive; }
    void SetMusicActive(bool active);
    bool SoundsActive() const { return _soundsActive; }
    void SetSoundsActive(bool active);

    // The sounds.
    void PlayButtonClick() override;
    void PlayOpen();
    void PlayCollect() override;
    void PlayTakeOrder();
    void PlayPerfectProduce();
    void PlayInstantProduce();

private:
    void PlayMusic(const std::string& clip, bool loop);
    void PlaySound(const std::string& clip, float volumeScale, float pitch);

    static inline AudioManager* _instance = nullptr;

    AudioSettings _settings;
    Engine::PlayerPrefs* _prefs;
    Engine::AudioSource* _musicSource = nullptr;
    Engine::AudioSource* _soundsSource = nullptr;
    const AudioClipsStorage* _storage = nullptr;
    bool _musicActive = true;
    bool _soundsActive = true;
    float _defaultSoundVolume = 1.0f;
};
} // namespace Common
