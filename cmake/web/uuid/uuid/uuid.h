// The two libuuid calls the game uses, for the browser, where no libuuid is built: random
// identifiers from the browser's cryptographic random source, written as libuuid writes them.
#pragma once

#include <stdio.h>
#include <sys/random.h>

typedef unsigned char uuid_t[16];

static inline void uuid_generate_random(uuid_t out)
{
    // getentropy serves at most 256 bytes a call and cannot fail for 16 under emscripten.
    getentropy(out, 16);
    // Version 4 (random) and the RFC 4122 variant, as libuuid sets them.
    out[6] = (unsigned char)((out[6] & 0x0F) | 0x40);
    out[8] = (unsigned char)((out[8] & 0x3F) | 0x80);
}

static inline void uuid_unparse_lower(const uuid_t in, char* out)
{
    snprintf(out, 37, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", in[0], in[1], in[2],
             in[3], in[4], in[5], in[6], in[7], in[8], in[9], in[10], in[11], in[12], in[13], in[14], in[15]);
}
