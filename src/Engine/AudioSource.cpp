/*
 * Holds the playback state of a sound and writes down each play and stop as a record, without
 * making any sound itself. Play, PlayOneShot and Stop check whether they apply, then hand a partly
 * filled record to Add, which stamps it with the current settings and stores it in a bounded
 * history. The enable and disable hooks feed the same path, and the constructor and destructor
 * keep a shared list of the instances.
 */
#include "Engine/AudioSource.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::vector<AudioSource*>& Registry()
{
    static std::vector<AudioSource*> sources;
    return sources;
}

std::uint64_t g_nextSerial = 1;
} // namespace

// Serials grow, so appending keeps the list oldest first.
AudioSource::AudioSource() : _serial(g_nextSerial++) { Registry().push_back(this); }

AudioSource::~AudioSource() { std::erase(Registry(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

void AudioSource::Register(ComponentRegistry& registry)
{
    registry.Register<AudioSource>("AudioSource",
                                   [](AudioSource& source, ComponentParams& params)
                                   {
                                       source.SetClip(params.Get<std::string>("clip", {}));
                                       source.SetVolume(params.GetFloat("volume", 1.0f, 0.0f, 1.0f));
                                       source.SetPitch(params.GetFloat("pitch", 1.0f, -3.0f, 3.0f));
                                       source.SetLoop(params.Get<bool>("loop", false));
                                       source.SetMute(params.Get<bool>("mute", false));
                                       // Written directly, not through SetEnabled, so loading the
                                       // settings neither starts nor stops the clip.
                                       source._enabled = params.Get<bool>("enabled", true);
                                       source.SetPlayOnAwake(params.Get<bool>("playOnAwake", false));
                                   });
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, -3.0f, 3.0f); }

void AudioSource::SetEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    if (!enabled)
        Stop();
    _enabled = enabled;
    // Play tests _enabled through CanPlay, so the flag has to be set before this point.
    if (enabled && _playOnAwake && IsActiveAndEnabled())
        Play();
}

bool AudioSource::CanPlay() const { return _enabled && IsActiveAndEnabled(); }

void AudioSource::Play()
{
    if (!CanPlay() || _clip.empty())
        return;
    _playing = true;
    Record record;
    record.What = Record::Kind::Play;
    record.Clip = _clip;
    Add(std::move(record));
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale)
{
    if (!CanPlay() || clip.empty())
        return;
    Record record;
    record.What = Record::Kind::PlayOneShot;
    record.Clip = clip;
    record.VolumeScale = volumeScale;
    Add(std::move(record));
}

void AudioSource::Stop()
{
    // A clip that already ended through NotifyFinished leaves no stop record.
    if (!_playing)
        return;
    _playing = false;
    Record record;
    record.What = Record::Kind::Stop;
    record.Clip = _clip;
    Add(std::move(record));
}

void AudioSource::OnEnable()
{
    if (_playOnAwake)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Add(Record record)
{
    record.Volume = _volume;
    record.Pitch = _pitch;
    // One-shots and stops are recorded as not looping even when the source loops.
    record.Loop = record.What == Record::Kind::Play && _loop;
    record.Mute = _mute;
    record.Sequence = ++_records;
    // Drops the oldest record once 64 are held: after the 65th, the history runs from sequence 2
    // to 65 while the count goes on.
    if (_history.size() == HISTORY_LIMIT)
        _history.erase(_history.begin());
    _history.push_back(std::move(record));
}
} // namespace Engine
