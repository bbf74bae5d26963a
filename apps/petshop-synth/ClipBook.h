#pragma once

#include "Track.h"

#include <array>
#include <string>
#include <string_view>

namespace Synth
{
// The game's seven clips by the names the game plays them by (each is its Name.wav in the assets' audio folder).
class ClipBook
{
public:
    // Half the CD rate: plenty for these sounds, and half the size.
    static constexpr int SAMPLE_RATE = 22050;
    // The loudest sample of each clip, as a share of full scale; the game sets the volumes.
    static constexpr double PEAK = 0.9;
    static constexpr std::array<std::string_view, 7> NAMES = {"Ambient",        "ButtonClick",    "Open",     "Collect",
                                                              "PerfectProduce", "InstantProduce", "TakeOrder"};

    // Throws std::invalid_argument for a name not in NAMES.
    static Track Make(std::string_view name);
    // The clip's WAV file, 16-bit mono PCM: the same bytes on every run.
    static std::string Wav(std::string_view name);
};
} // namespace Synth
