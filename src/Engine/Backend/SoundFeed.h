#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
class AudioSource;
}

namespace Engine::Backend
{
class ISoundOutput;

// Plays what the game's audio sources were asked, catching up once a frame from their record
// numbers. A one-shot plays at the source's volume times its own scale and at the source's pitch
// of that moment; a Play that loops becomes the music (one at a time: the newest loop replaces
// it), and a Play that does not is a one-shot of the source's clip. The music stops with its
// source (a Stop, the source switched off or destroyed) and follows its volume and mute; a muted
// source plays no one-shots.
class SoundFeed
{
public:
    explicit SoundFeed(ISoundOutput& output);

    void CatchUp();

private:
    struct Seen
    {
        std::uint64_t Serial = 0;
        std::uint64_t Records = 0;
    };

    void Replay(const AudioSource& source, std::uint64_t after);
    void FollowMusic();
    void StopMusic();

    ISoundOutput& _output;
    // By serial, as AudioSource::All lists them.
    std::vector<Seen> _seen;
    std::vector<Seen> _next;
    std::optional<std::uint64_t> _musicSource;
    float _musicVolume = 1.0f;
};
} // namespace Engine::Backend
