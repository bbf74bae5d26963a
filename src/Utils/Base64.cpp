/*
 * Turns bytes into Base64 text and back. Both directions pack 24 bits into an integer, seen as
 * three bytes on one side and four 6-bit characters on the other. Decode looks characters up in a
 * table built at compile time from the same alphabet Encode uses, and reports bad input by
 * throwing.
 */
#include "Utils/Base64.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace Utils
{
namespace
{
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeValues()
{
    std::array<std::int8_t, 256> values{};
    // -1 marks a byte outside the alphabet; 0 could not, being the value of "A".
    values.fill(-1);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i)
        values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr std::array<std::int8_t, 256> VALUES = MakeValues();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Control and non-ASCII bytes are shown by their code so the message stays readable.
std::string Shown(char c)
{
    // Where char is signed, a byte from 0x80 up would be negative and print with extra digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F)
        return std::string{'\'', c, '\''};
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    return code;
}

[[noreturn]] void Fail(const std::string& what, std::size_t position)
{
    throw std::invalid_argument("not Base64: " + what + " at position " + std::to_string(position));
}
} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        text += ALPHABET[group >> 18];
        text += ALPHABET[group >> 12 & 63];
        text += ALPHABET[group >> 6 & 63];
        text += ALPHABET[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // Absent bytes count as zero bits. The single byte 0x4D gives the values 19 and 16, so the
        // text is "TQ==".
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        text += ALPHABET[group >> 18];
        text += ALPHABET[group >> 12 & 63];
        text += rest == 2 ? ALPHABET[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    bool ended = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (IsSpace(c))
            continue;
        // White space is skipped before this check, so a newline after the padding is still
        // accepted.
        if (ended)
            Fail(Shown(c) + " after the final \"=\"", i);
        if (c == '=')
        {
            // A group holds at least two characters of data before its padding.
            if (inGroup < 2)
                Fail("\"=\" in the middle", i);
            ++padding;
            // Padding shifts in six zero bits, which keeps the data bits where a full group has
            // them.
            group <<= 6;
        }
        else
        {
            const std::int8_t value = VALUES[static_cast<unsigned char>(c)];
            if (value < 0)
                Fail("the character " + Shown(c), i);
            if (padding > 0)
                Fail(Shown(c) + " after \"=\"", i);
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        if (++inGroup == 4)
        {
            // Each "=" drops one byte: "TQ==" has padding 2, so only the top byte 0x4D is stored.
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            if (padding < 2)
                bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            if (padding < 1)
                bytes.push_back(static_cast<std::uint8_t>(group));
            // Set only once the group is full, so the second "=" of "TQ==" still passes.
            ended = padding > 0;
            group = 0;
            inGroup = 0;
        }
    }
    if (inGroup != 0)
        throw std::invalid_argument("not Base64: the text ends inside a group of 4 characters (" +
                                    std::to_string(inGroup) + " left over)");
    return bytes;
}
} // namespace Utils
