#pragma once

#include "Engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class ComponentRegistry;

// A headless audio source: its settings, whether its clip is playing, and a short history of what
// it played, which tests read and the sound backend plays from.
class AudioSource : public Component
{
public:
    static constexpr std::size_t HISTORY_LIMIT = 64;

    struct Record
    {
        enum class Kind
        {
            Play,
            PlayOneShot,
            Stop
        };
        Kind What = Kind::Play;
        std::string Clip;
        float Volume = 1.0f;      // the source's volume at the time
        float VolumeScale = 1.0f; // a one-shot's own scale (1 for Play)
        float Pitch = 1.0f;
        bool Loop = false;
        bool Mute = false;
        std::uint64_t Sequence = 0; // counts the records of this source from 1
    };

    // Scene files: "clip", "volume" (0..1), "pitch" (-3..3), "loop", "mute", "enabled",
    // "playOnAwake" (plays each time it is enabled).
    static void Register(ComponentRegistry& registry);

    AudioSource();
    ~AudioSource() override;

    // Every source that exists, active or not, oldest first: the sound backend reads their records
    // here, also those of a source switched off in the frame it played.
    static const std::vector<AudioSource*>& All();
    // Tells a source apart from one made later at the same address.
    std::uint64_t Serial() const { return _serial; }

    const std::string& Clip() const { return _clip; }
    void SetClip(std::string clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    // Clamped to -3..3.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // A disabled source plays nothing; disabling it stops its clip.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // Nothing happens while the source is disabled, its object is inactive or there is no clip.
    void Play();
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    void Stop();
    // The source's own clip (Play); one-shots are not counted.
    bool IsPlaying() const { return _playing; }
    // The backend's word that a clip that does not loop has ended.
    void NotifyFinished() { _playing = false; }

    const std::vector<Record>& History() const { return _history; }
    std::uint64_t RecordCount() const { return _records; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay() const;
    void Add(Record record);

    std::string _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    bool _enabled = true;
    bool _playing = false;
    std::vector<Record> _history;
    std::uint64_t _records = 0;
    std::uint64_t _serial;
};
} // namespace Engine
