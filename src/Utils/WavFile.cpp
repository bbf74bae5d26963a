/*
 * Builds 16-bit PCM WAV files in memory and reads the format and length of existing ones without
 * decoding their samples. Numbers pass through small helpers that handle them byte by byte, low
 * byte first. Inspect walks the chunks from byte 12, remembers the format chunk and returns at the
 * first data chunk; a fault on the way ends in Reject, which throws.
 */
#include "Utils/WavFile.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Utils
{
namespace
{
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

void Put16(std::string& out, std::uint32_t value)
{
    // Low byte first: 0x1234 is written as 34 12.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::uint32_t Get16(std::string_view bytes, std::size_t at)
{
    // Without the unsigned char cast, a byte of 0x80 or more would be sign-extended where char is
    // signed and would flood the upper bits. Indexing is unchecked, so the caller must make sure
    // that both bytes exist.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t Get32(std::string_view bytes, std::size_t at) { return Get16(bytes, at) | Get16(bytes, at + 2) << 16; }

// Being noreturn lets Inspect end in a call to it without returning a value.
[[noreturn]] void Reject(const std::string& why) { throw std::invalid_argument(why); }
} // namespace

std::string WavFile::Encode(std::span<const std::int16_t> samples, int sampleRate, int channels)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    // Bytes in one frame, two per channel: 4 for stereo.
    const auto blockAlign = static_cast<std::uint32_t>(channels) * 2;
    std::string out;
    // The header takes 44 bytes: 12 for RIFF/WAVE, 24 for the format chunk and 8 for the data
    // chunk's id and size.
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts what follows it, so the header's first 8 bytes are left out: 44 - 8 =
    // 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, FORMAT_PCM);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22,050 Hz in mono gives 44,100.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    // Written byte by byte, so the file is little-endian on any machine.
    for (const std::int16_t sample : samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

WavFile::Format WavFile::Inspect(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        Reject("not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    Format format;
    std::size_t blockAlign = 0;
    // Chunks are id, size and body, padded to an even length; unknown ones (lists, cue points) are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id(bytes.substr(at, 4));
        const std::size_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the bytes, so this subtraction cannot wrap,
        // whatever size the file claims.
        if (size > bytes.size() - body)
            Reject(
                fmt::format("the \"{}\" chunk is cut short ({} bytes said, {} there)", id, size, bytes.size() - body));
        if (id == "fmt ")
        {
            if (size < 16)
                Reject(fmt::format("the format chunk is too short ({} bytes)", size));
            std::uint32_t tag = Get16(bytes, body);
            // An extensible format names its real one in the first two bytes of its sub-format.
            if (tag == FORMAT_EXTENSIBLE && size >= 40)
                tag = Get16(bytes, body + 24);
            if (tag != FORMAT_PCM)
                Reject(fmt::format("not PCM (format tag {})", tag));
            format.Channels = static_cast<int>(Get16(bytes, body + 2));
            format.SampleRate = static_cast<int>(Get32(bytes, body + 4));
            blockAlign = Get16(bytes, body + 12);
            format.BitsPerSample = static_cast<int>(Get16(bytes, body + 14));
            const int bits = format.BitsPerSample;
            // The frame size must agree with the other fields, as 2 channels of 16 bits make 4
            // bytes. This also rules out a blockAlign of 0 before the data chunk divides by it.
            if (format.Channels == 0 || format.SampleRate == 0 ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                blockAlign != static_cast<std::size_t>(format.Channels * bits / 8))
                Reject(fmt::format("an unplayable PCM format ({} channels, {} Hz, {} bits, {} bytes a frame)",
                                   format.Channels, format.SampleRate, bits, blockAlign));
            haveFormat = true;
        }
        else if (id == "data")
        {
            if (!haveFormat)
                Reject("the data chunk comes before the format chunk");
            // A trailing partial frame is not counted: 401 bytes at 4 a frame make 100 frames.
            format.Frames = size / blockAlign;
            if (format.Frames == 0)
                Reject("no samples");
            return format;
        }
        // Steps over the pad byte of an odd chunk: a body of 5 bytes moves on by 6.
        at = body + size + (size % 2);
    }
    Reject(haveFormat ? "no data chunk" : "no format chunk");
}
} // namespace Utils
