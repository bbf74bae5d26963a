#pragma once

namespace Engine::Backend
{
// The ALSA library prints its own errors to standard error: on a machine without a sound card
// nine lines of it came before the game's one clear line. SDL loads the library when its audio
// starts; loading it first and giving it a handler that says nothing keeps it quiet, and where
// there is no ALSA (another system, the web) nothing happens.
class AlsaMessages
{
public:
    // Once is enough for the whole run; later calls do nothing.
    static void Silence();
};
} // namespace Engine::Backend
