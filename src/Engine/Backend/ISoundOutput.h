#pragma once

#include <string>

namespace Engine::Backend
{
// Where the sound feed plays what the game's audio sources were asked: the sound device, or a
// recorder in tests.
class ISoundOutput
{
public:
    virtual ~ISoundOutput() = default;

    // A clip once, volume 0..1.
    virtual void PlayOneShot(const std::string& clip, float volume, float pitch) = 0;
    // One clip loops as music until stopped or replaced.
    virtual void PlayMusic(const std::string& clip) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};
} // namespace Engine::Backend
