#include "Engine/Backend/SoundFeed.h"

#include "Engine/AudioSource.h"
#include "Engine/Backend/ISoundOutput.h"

#include <algorithm>

namespace Engine::Backend
{
SoundFeed::SoundFeed(ISoundOutput& output) : _output(output) {}

void SoundFeed::CatchUp()
{
    // Both lists run in serial order, so one pass pairs every source with what was seen of it; a
    // source made since (or at the address of a destroyed one) starts from its first record.
    _next.clear();
    std::size_t seen = 0;
    for (const AudioSource* source : AudioSource::All())
    {
        while (seen < _seen.size() && _seen[seen].Serial < source->Serial())
            ++seen;
        const std::uint64_t after =
            seen < _seen.size() && _seen[seen].Serial == source->Serial() ? _seen[seen].Records : 0;
        if (source->RecordCount() > after)
            Replay(*source, after);
        _next.push_back({source->Serial(), source->RecordCount()});
    }
    _seen.swap(_next);
    FollowMusic();
}

void SoundFeed::Replay(const AudioSource& source, std::uint64_t after)
{
    using Kind = AudioSource::Record::Kind;
    for (const AudioSource::Record& record : source.History())
    {
        if (record.Sequence <= after)
            continue;
        switch (record.What)
        {
        case Kind::PlayOneShot:
            if (!record.Mute)
                _output.PlayOneShot(record.Clip, record.Volume * record.VolumeScale, record.Pitch);
            break;
        case Kind::Play:
            if (!record.Loop)
            {
                if (!record.Mute)
                    _output.PlayOneShot(record.Clip, record.Volume, record.Pitch);
                break;
            }
            _musicVolume = record.Mute ? 0.0f : record.Volume;
            _output.SetMusicVolume(_musicVolume);
            _output.PlayMusic(record.Clip);
            _musicSource = source.Serial();
            break;
        case Kind::Stop:
            if (_musicSource == source.Serial())
                StopMusic();
            break;
        }
    }
}

void SoundFeed::FollowMusic()
{
    if (!_musicSource)
        return;
    const std::vector<AudioSource*>& sources = AudioSource::All();
    const auto it = std::lower_bound(sources.begin(), sources.end(), *_musicSource,
                                     [](const AudioSource* s, std::uint64_t serial) { return s->Serial() < serial; });
    // A source destroyed, or switched off without a record we saw, takes its music with it.
    if (it == sources.end() || (*it)->Serial() != *_musicSource || !(*it)->IsPlaying())
    {
        StopMusic();
        return;
    }
    const float volume = (*it)->Mute() ? 0.0f : (*it)->Volume();
    if (volume != _musicVolume)
    {
        _musicVolume = volume;
        _output.SetMusicVolume(volume);
    }
}

void SoundFeed::StopMusic()
{
    _output.StopMusic();
    _musicSource.reset();
}
} // namespace Engine::Backend
