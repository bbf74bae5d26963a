/*
 * Maps a clip name to the code that synthesizes it, and Wav carries the resulting track through
 * PCM scaling to WAV bytes. Nothing is cached, so each call synthesizes the clip again.
 */
#include "ClipBook.h"

#include "Music.h"
#include "Sounds.h"
#include "Utils/WavFile.h"

#include <stdexcept>

namespace Synth
{
Track ClipBook::Make(std::string_view name)
{
    if (name == "Ambient")
        return Music::Make(SAMPLE_RATE);
    if (name == "ButtonClick")
        return Sounds::ButtonClick(SAMPLE_RATE);
    if (name == "Open")
        return Sounds::Open(SAMPLE_RATE);
    if (name == "Collect")
        return Sounds::Collect(SAMPLE_RATE);
    if (name == "PerfectProduce")
        return Sounds::PerfectProduce(SAMPLE_RATE);
    if (name == "InstantProduce")
        return Sounds::InstantProduce(SAMPLE_RATE);
    if (name == "TakeOrder")
        return Sounds::TakeOrder(SAMPLE_RATE);
    // Names match exactly, case included. A name added to NAMES also needs a branch above, or it
    // ends here.
    throw std::invalid_argument("no clip named \"" + std::string(name) + "\"");
}

std::string ClipBook::Wav(std::string_view name)
{
    const Track track = Make(name);
    return Utils::WavFile::Encode(track.Pcm(PEAK), track.SampleRate());
}
} // namespace Synth
