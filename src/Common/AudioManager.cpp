/*
 * Applies the stored music and sound switches to two audio sources and plays the clips named by
 * the storage through them. Initialize copies the sources and the storage from the settings, so
 * until it has run the play methods find null pointers and do nothing. Music is switched by
 * enabling its source, sounds by changing the volume of theirs.
 */
#include "Common/AudioManager.h"

#include "Common/AudioClipsStorage.h"
#include "Engine/AudioSource.h"
#include "Engine/PlayerPrefs.h"

namespace Common
{
namespace
{
// An absent key counts as on, and so does any stored value other than 0.
bool Stored(const Engine::PlayerPrefs& prefs, std::string_view key) { return prefs.GetInt(std::string(key), 1) != 0; }
} // namespace

AudioManager::AudioManager(AudioSettings settings, Engine::PlayerPrefs& prefs) : _settings(settings), _prefs(&prefs) {}

AudioManager::~AudioManager()
{
    // Another manager may have been initialised since; only the one still registered clears the
    // pointer, so the newer one stays reachable.
    if (_instance == this)
        _instance = nullptr;
}

void AudioManager::Initialize()
{
    _musicSource = _settings.MusicSource;
    _soundsSource = _settings.SoundsSource;
    _storage = _settings.Storage;
    // Must be read before the switches are applied: switching sounds off sets the source to 0, and
    // that would then be remembered as the volume to restore.
    if (_soundsSource != nullptr)
        _defaultSoundVolume = _soundsSource->Volume();
    // The flag starts as true, so a stored "on" returns early and the music is first started by
    // PlayMusic below; a stored "off" disables the source.
    SetMusicActive(Stored(*_prefs, MUSIC_ACTIVE_ID));
    SetSoundsActive(Stored(*_prefs, SOUNDS_ACTIVE_ID));
    // With music off the source is disabled, so the loop stays silent until the player switches music on.
    if (_storage != nullptr)
        PlayMusic(_storage->Ambient(), true);
    _instance = this;
}

void AudioManager::SetMusicActive(bool active)
{
    if (active == _musicActive)
        return;
    _musicActive = active;
    _prefs->SetInt(std::string(MUSIC_ACTIVE_ID), active ? 1 : 0);
    if (_musicSource == nullptr)
        return;
    // Enabled before Play, so the music is started on a source that is already active. Switching
    // off only disables it and leaves the clip and loop setting in place.
    _musicSource->SetEnabled(active);
    if (active)
        _musicSource->Play();
}

void AudioManager::SetSoundsActive(bool active)
{
    if (active == _soundsActive)
        return;
    _soundsActive = active;
    _prefs->SetInt(std::string(SOUNDS_ACTIVE_ID), active ? 1 : 0);
    if (_soundsSource != nullptr)
        _soundsSource->SetVolume(active ? _defaultSoundVolume : 0.0f);
}

void AudioManager::PlayButtonClick()
{
    if (_storage != nullptr)
        PlaySound(_storage->ButtonClick(), 0.5f, 1.0f);
}

void AudioManager::PlayOpen()
{
    if (_storage != nullptr)
        PlaySound(_storage->Open(), 0.75f, 1.0f);
}

void AudioManager::PlayCollect()
{
    // The one sound played at double pitch. PlaySound sets the pitch on every call, so the 2.0
    // does not carry over to the next sound.
    if (_storage != nullptr)
        PlaySound(_storage->Collect(), 0.1f, 2.0f);
}

void AudioManager::PlayTakeOrder()
{
    if (_storage != nullptr)
        PlaySound(_storage->TakeOrder(), 0.2f, 1.0f);
}

void AudioManager::PlayPerfectProduce()
{
    if (_storage != nullptr)
        PlaySound(_storage->PerfectProduce(), 0.2f, 1.0f);
}

void AudioManager::PlayInstantProduce()
{
    if (_storage != nullptr)
        PlaySound(_storage->InstantProduce(), 0.2f, 1.0f);
}

void AudioManager::PlayMusic(const std::string& clip, bool loop)
{
    if (_musicSource == nullptr)
        return;
    _musicSource->SetClip(clip);
    _musicSource->SetLoop(loop);
    _musicSource->Play();
}

void AudioManager::PlaySound(const std::string& clip, float volumeScale, float pitch)
{
    if (_soundsSource == nullptr)
        return;
    // The pitch is the source's and reaches the clip starting in the same frame, so it is set first: the one-shot
    // then carries its own pitch.
    _soundsSource->SetPitch(pitch);
    _soundsSource->PlayOneShot(clip, volumeScale);
}
} // namespace Common
