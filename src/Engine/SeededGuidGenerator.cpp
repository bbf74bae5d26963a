#include "Engine/SeededGuidGenerator.h"

#include <uuid/uuid.h>

namespace Engine
{
std::string SeededGuidGenerator::NewGuid()
{
    uuid_t bytes;
    for (int half = 0; half < 2; ++half)
    {
        std::uint64_t bits = _engine();
        for (int i = 0; i < 8; ++i, bits >>= 8)
            bytes[half * 8 + i] = static_cast<unsigned char>(bits & 0xFF);
    }
    // The version (4, random) and the variant (RFC 4122) bits, as libuuid sets them.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    char text[37];
    uuid_unparse_lower(bytes, text);
    return text;
}
} // namespace Engine
