#pragma once

namespace Engine
{
class AudioSource;
}

namespace Common
{
class AudioClipsStorage;

// The scene data the audio manager plays through: the two sources and the clips. Any of them may be missing, and
// then the sounds that need it play nothing.
struct AudioSettings
{
    Engine::AudioSource* MusicSource = nullptr;
    Engine::AudioSource* SoundsSource = nullptr;
    const AudioClipsStorage* Storage = nullptr;
};
} // namespace Common
