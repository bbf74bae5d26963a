#pragma once

#include <string>
#include <string_view>

namespace Engine::Backend
{
// UTF-8 text to code points.
class Utf8
{
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // A malformed sequence (stray continuation byte, truncated, overlong, surrogate, beyond
    // U+10FFFF) becomes one REPLACEMENT and decoding goes on at the next byte.
    static std::u32string Decode(std::string_view text);
};
} // namespace Engine::Backend
