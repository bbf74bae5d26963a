#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Utils
{
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), with a decoder that checks every character.
class Base64
{
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // Throws std::invalid_argument naming the position of the first character that is not Base64, an "=" that is
    // not at the end, or a text that is not a whole number of 4-character groups. White space between characters is
    // skipped, so a text that an editor gave a final newline still decodes.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};
} // namespace Utils
