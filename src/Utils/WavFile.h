#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Utils
{
// PCM WAV files, the form the game's clips are kept in: writing one, and reading back what a file says it holds.
class WavFile
{
public:
    // What a file holds, from its format and data chunks.
    struct Format
    {
        int Channels = 0;
        int SampleRate = 0;
        int BitsPerSample = 0;
        std::size_t Frames = 0; // sample frames in the data chunk
    };

    // The bytes of a 16-bit PCM file of interleaved samples (one frame holds one sample per channel).
    static std::string Encode(std::span<const std::int16_t> samples, int sampleRate, int channels = 1);

    // The format of a PCM WAV file (8, 16, 24 or 32 bits); throws std::invalid_argument saying why the bytes are not
    // one: no RIFF/WAVE header, a chunk cut short, no format or data chunk, a format that is not PCM, no samples.
    static Format Inspect(std::string_view bytes);
};
} // namespace Utils
