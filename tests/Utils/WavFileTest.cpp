/*
 * Encodes a few samples to WAV bytes in memory and checks what Inspect reads back from them. The
 * other inputs are mostly made by patching or cutting such an encoded file at fixed offsets, which
 * holds as long as Encode writes a 44-byte header: 12 bytes of RIFF header, a 24-byte format chunk
 * and 8 bytes of data chunk header. Variants that are still playable must give the same frame
 * count, and broken ones must throw with a message naming the reason.
 */
#include "Utils/WavFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using testing::HasSubstr;
using Utils::WavFile;

namespace
{
// Overwrites two bytes in place, low byte first, so 0xFFFE is stored as FE FF. Both positions must
// already exist in the string.
void Set16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Set32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    Set16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Set16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Six frames of stereo, so the frame count (3 for stereo, 6 for mono) shows whether channels were counted.
const std::vector<std::int16_t> SAMPLES = {0, 1, -1, 32767, -32767, 258};
// Where the encoded file keeps its fields: the format chunk's body at 20, the data chunk's header at 36.
constexpr std::size_t FORMAT_TAG = 20;
constexpr std::size_t DATA_CHUNK = 36;
} // namespace

TEST(WavFile, AnEncodedFileReadsBackItsFormatAndSamples)
{
    for (const int channels : {1, 2})
    {
        const std::string bytes = WavFile::Encode(SAMPLES, 22050, channels);
        ASSERT_EQ(bytes.size(), 44u + SAMPLES.size() * 2);
        const WavFile::Format format = WavFile::Inspect(bytes);
        EXPECT_EQ(format.Channels, channels);
        EXPECT_EQ(format.SampleRate, 22050);
        EXPECT_EQ(format.BitsPerSample, 16);
        EXPECT_EQ(format.Frames, SAMPLES.size() / static_cast<std::size_t>(channels));
        // Little-endian whatever the machine: 258 is the bytes 02 01.
        EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x02\x01", 2));
    }

    // Chunks a player does not need (here an odd-sized one, padded) are stepped over, and an extensible header that
    // names PCM is PCM.
    std::string listed = WavFile::Encode(SAMPLES, 44100);
    // The chunk is 4 bytes of name, 4 of size, 3 of content and 1 of padding that the size does
    // not count. The explicit length 12 is needed because the literal contains zero bytes.
    listed.insert(DATA_CHUNK, std::string("LIST\x03\0\0\0abc\0", 12));
    EXPECT_EQ(WavFile::Inspect(listed).Frames, SAMPLES.size());
    std::string extensible = WavFile::Encode(SAMPLES, 44100);
    Set16(extensible, FORMAT_TAG, 0xFFFE);
    // The format chunk's size grows from 16 to 40 to cover the 24 bytes inserted after its body.
    Set32(extensible, 16, 40);
    std::string extension(24, '\0');
    // Offset 8 of the extension starts the sub-format, whose first two bytes hold the real format
    // tag, here 1 for PCM.
    Set16(extension, 8, 1);
    extensible.insert(DATA_CHUNK, extension);
    EXPECT_EQ(WavFile::Inspect(extensible).Frames, SAMPLES.size());
}

TEST(WavFile, BytesThatAreNotAPlayableWavSayWhy)
{
    const std::string good = WavFile::Encode(SAMPLES, 22050);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string floats = good;
    Set16(floats, FORMAT_TAG, 3);
    std::string bits = good;
    // Offset 34 is the bits-per-sample field, the last two bytes of the format chunk.
    Set16(bits, 34, 12);
    std::string cut = good.substr(0, good.size() - 1);
    std::string empty = good.substr(0, 44);
    // The data chunk's size field is at 40. Setting it to 0 makes this an empty chunk rather than
    // one cut short.
    Set32(empty, 40, 0);
    std::string noData = good.substr(0, DATA_CHUNK);
    // Keeps the 12-byte RIFF header and swaps the two chunks, moving the 24-byte format chunk to
    // the end.
    std::string dataFirst = good.substr(0, 12) + good.substr(DATA_CHUNK) + good.substr(12, DATA_CHUNK - 12);
    const Case cases[] = {
        {"text", "hello, this is no sound", "no RIFF/WAVE header"},
        {"a RIFF of another kind", "RIFF\x04\0\0\0AVI ", "no RIFF/WAVE header"},
        {"too short for a header", "RIFF", "no RIFF/WAVE header"},
        {"floating point", floats, "not PCM (format tag 3)"},
        {"odd bit depth", bits, "an unplayable PCM format (1 channels, 22050 Hz, 12 bits"},
        {"data cut short", cut, "the \"data\" chunk is cut short (12 bytes said, 11 there)"},
        {"no samples", empty, "no samples"},
        {"no data chunk", noData, "no data chunk"},
        {"data before format", dataFirst, "the data chunk comes before the format chunk"},
        {"only the header", good.substr(0, 12), "no format chunk"},
    };
    for (const Case& c : cases)
    {
        try
        {
            WavFile::Inspect(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        }
        catch (const std::invalid_argument& error)
        {
            // Matching a part of the message leaves Inspect free to add detail around it. An
            // exception of another type is not caught here and fails the test.
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
    }
}
