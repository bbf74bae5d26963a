/*
 * Makes a random UUID through libuuid and returns it as lowercase text.
 */
#include "Engine/UuidGenerator.h"

#include <uuid/uuid.h>

namespace Engine
{
std::string UuidGenerator::NewGuid()
{
    uuid_t bytes;
    uuid_generate_random(bytes);
    // Room for 36 characters and the terminating zero.
    char text[37];
    uuid_unparse_lower(bytes, text);
    return text;
}
} // namespace Engine
